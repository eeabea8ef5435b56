#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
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

// What a test's login gives the map: a chapter of `levelCount` levels laid
// out as the game's first chapter is (the first at the top of the map, each
// next one 270 pixels lower, three pairs of footprints leading to each),
// levels 1 .. `openLevels` open, and the player's record.
struct MapSetup {
    int chapter = 1;
    int levelCount = 14;
    int openLevels = 3;
    int newUnlockLevel = -1;
    int curTaskLevel = 3;
    int energy = 4;
    int extraEnergy = 0;
    int stepsPerLevel = 3;
    // Every genie skill's level.
    int skillLevel = 1;
};

// Runs the real map scene over a login reply made from a MapSetup. The
// audio is the recording backend, so tests read the sounds the map asked
// for.
class MapSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        orv::FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }

    static orv::String* text(const std::string& value) { return orv::String::create(value); }
    static orv::String* number(int value) { return text(std::to_string(value)); }

    static orv::Point levelPosition(int index) {
        static const int xs[] = {120, 300, 380, 220, 90,  260, 400,
                                 300, 140, 230, 370, 250, 110, 240};
        return orv::Point(static_cast<float>(xs[index % 14]), 3900.0f - 270.0f * index);
    }

    static orv::Dictionary* level(const MapSetup& setup, int index) {
        const int first = setup.chapter == 1 ? 1 : 1 + 14 * (setup.chapter - 1);
        orv::Dictionary* info = orv::Dictionary::create();
        info->setObject(number(first + index), "LevelSortID");
        info->setObject(number(index < setup.openLevels ? 1 : 0), "LevelUnLock");
        const orv::Point at = levelPosition(index);
        info->setObject(text("{" + std::to_string(static_cast<int>(at.x)) + "," +
                             std::to_string(static_cast<int>(at.y)) + "}"),
                        "LevelPosition");
        orv::Array* steps = orv::Array::create();
        const orv::Point from = index == 0 ? at + orv::Point(0, 200) : levelPosition(index - 1);
        for (int s = 1; s <= setup.stepsPerLevel; ++s) {
            const float t = static_cast<float>(s) / (setup.stepsPerLevel + 1);
            orv::Dictionary* step = orv::Dictionary::create();
            step->setObject(
                text("{" + std::to_string(static_cast<int>(from.x + (at.x - from.x) * t)) + "," +
                     std::to_string(static_cast<int>(from.y + (at.y - from.y) * t)) + "}"),
                "progressPos");
            step->setObject(text("150"), "StepAngle");
            steps->addObject(step);
        }
        info->setObject(steps, "LevelStepArray");
        orv::Array* treasures = orv::Array::create();
        for (int tag = 1; tag <= 2; ++tag) {
            orv::Dictionary* treasure = orv::Dictionary::create();
            treasure->setObject(number(tag), "TreasureTag");
            treasure->setObject(text(index < setup.openLevels - 1 ? "1" : "0"), "HaveCollect");
            treasure->setObject(text("宝物"), "TreasureName");
            treasure->setObject(text("宝"), "TreasureNikeName");
            treasure->setObject(text("2500-15-6"), "TreasureCondition");
            treasure->setObject(text("0-0-0"), "TreasureStars");
            treasures->addObject(treasure);
        }
        info->setObject(treasures, "LevelTreasureArray");
        return info;
    }

    static orv::Array* chapters(const MapSetup& setup) {
        orv::Array* list = orv::Array::create();
        for (int chapter = 1; chapter <= setup.chapter; ++chapter) {
            MapSetup shown = setup;
            shown.chapter = chapter;
            if (chapter < setup.chapter)
                shown.openLevels = setup.levelCount;
            orv::Dictionary* entry = orv::Dictionary::create();
            entry->setObject(number(1), "IsUnlock");
            entry->setObject(number(setup.levelCount), "LevelCount");
            entry->setObject(number(3 * setup.levelCount), "TotalStars");
            orv::Array* levels = orv::Array::create();
            for (int i = 0; i < setup.levelCount; ++i)
                levels->addObject(level(shown, i));
            entry->setObject(levels, "LevelArray");
            list->addObject(entry);
        }
        return list;
    }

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
        record->setObject(number(setup.newUnlockLevel), "NewUnLockLevelTag");
        record->setObject(number(setup.curTaskLevel), "CurTaskLevel");
        record->setObject(number(setup.chapter), "CurTaskChapter");
        record->setObject(number(setup.energy), "UserEnergy");
        orv::Array* skills = orv::Array::create();
        for (int tag = 1; tag <= 3; ++tag) {
            orv::Dictionary* skill = orv::Dictionary::create();
            skill->setObject(number(tag), "SkillTag");
            skill->setObject(number(setup.skillLevel), "SkillLevel");
            skills->addObject(skill);
        }
        record->setObject(skills, "userSkillsItem");
        if (orv::Dictionary* logins = reply->dictionaryForKey("logins"))
            logins->setObject(text("0"), "IsFirstLoginToday");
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
