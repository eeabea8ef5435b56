#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "SampleMapChapters.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/MapLevelNode.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/RecordingAudioBackend.h"
#include "orv/widgets/ScrollView.h"
#include "shell/ShellTestSupport.h"

// Runs the real map scene over a login reply made from a MapSetup. The
// audio is the recording backend, so tests read the sounds the map asked
// for.
class MapSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        orv::FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    static orv::Point levelPosition(int index) { return mapLevelPosition(index); }
    static orv::Array* chapters(const MapSetup& setup) { return mapChapters(setup); }

    // Logs the player in with the fixture's reply, its map and record
    // changed as `setup` says.
    static bool logIn(const MapSetup& setup) {
        std::ifstream in(std::string(ORV_PROTOCOL_FIXTURES_DIR) + "/login_reply.json");
        std::stringstream body;
        body << in.rdbuf();
        JsonObject_Type kind = JsonObject_None;
        auto* reply = dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(body.str(), kind));
        if (!reply)
            return false;
        reply->setObject(chapters(setup), "MapArray");
        orv::Dictionary* record = reply->dictionaryForKey("userBaseInfo");
        record->setObject(mapNumber(setup.newUnlockLevel), "NewUnLockLevelTag");
        record->setObject(mapNumber(setup.curTaskLevel), "CurTaskLevel");
        record->setObject(mapNumber(setup.chapter), "CurTaskChapter");
        record->setObject(mapNumber(setup.energy), "UserEnergy");
        orv::Array* skills = orv::Array::create();
        for (int tag = 1; tag <= 3; ++tag) {
            orv::Dictionary* skill = orv::Dictionary::create();
            skill->setObject(mapNumber(tag), "SkillTag");
            skill->setObject(mapNumber(setup.skillLevel), "SkillLevel");
            skills->addObject(skill);
        }
        record->setObject(skills, "userSkillsItem");
        if (setup.gamesPlayed > 0) {
            orv::Dictionary* statistics = orv::Dictionary::create();
            statistics->setObject(mapNumber(setup.gamesPlayed), "GamesPlayed");
            statistics->setObject(mapNumber(setup.gamesWon), "GamesWon");
            statistics->setObject(mapNumber(setup.winStreak), "WinStreak");
            statistics->setObject(mapNumber(setup.bestWinStreak), "BestWinStreak");
            record->setObject(statistics, "PlayerStatistics");
        }
        if (orv::Dictionary* logins = reply->dictionaryForKey("logins"))
            logins->setObject(mapText(setup.firstLoginToday ? "1" : "0"), "IsFirstLoginToday");
        if (!applyLoginReplyToRecords(reply))
            return false;
        UserManager::sharedUserManager()->userModelSetUserExtraEnergyCount(setup.extraEnergy);
        return true;
    }

    // Logs in and opens the map; one frame later the map has arrived (its
    // curtain was open).
    GameWorldMapScene* openMap(const MapSetup& setup) {
        if (!logIn(setup))
            return nullptr;
        audio()->clearCalls();
        // A case before may have left the game loading scene mid-request,
        // with the touches it holds off and its curtain closed; the map
        // opens as it does after a game when the curtain was closed.
        touches()->setDispatchEvents(true);
        const bool behindCurtain = user()->getSceneExchangeLoadingSpriteIsAppear();
        if (director()->getRunningScene()) {
            director()->replaceScene(GameWorldMapScene::scene());
            director()->mainLoop(0);
        } else {
            runScene(GameWorldMapScene::scene());
        }
        director()->mainLoop(1.0f / 60);
        if (behindCurtain)
            playFor(3.0f, [] { return !user()->getSceneExchangeLoadingSpriteIsAppear(); });
        return mapOnStage();
    }

    static GameWorldMapScene* mapOnStage() {
        orv::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<GameWorldMapScene*>(scene->getChildren().front());
    }

    static GameWorldMapManager* manager() { return GameWorldMapManager::getInstance(); }
    static UserManager* user() { return UserManager::sharedUserManager(); }
    static orv::RecordingAudioBackend* audio() {
        return orv::AudioEngine::getInstance()->getRecordingBackend();
    }
    static bool touchesOn() { return touches()->isDispatchEvents(); }
    // Steps frames of 1/60 s until `done` holds or `seconds` of game time
    // have passed; true when it held.
    template <class Done>
    static bool playFor(float seconds, Done done) {
        for (float spent = 0; spent < seconds; spent += 1.0f / 60) {
            if (done())
                return true;
            director()->mainLoop(1.0f / 60);
        }
        return done();
    }
    static int walkSoundsPlayed() {
        int count = 0;
        for (const std::string& path : audio()->effectsPlayed())
            count += path.find("GameMusic/map_walk_") == 0 ? 1 : 0;
        return count;
    }

    // The screen point of a level node's centre.
    static orv::Point onScreen(const orv::Node* node) {
        return node->convertToWorldSpace(orv::Point());
    }
};
