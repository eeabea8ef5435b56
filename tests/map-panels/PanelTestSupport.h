#pragma once

// The level panels on an empty stage: the game's services in a fresh
// folder, a running scene to put a panel on, a player record with props
// and coins, and map data with one level's treasures. Tests step frames and
// inject touches; the map's part (entering a game, opening the next panel)
// is played by PanelHost with the game's own energy rule.
//
// Invariants checked after every test: no Ref object leaked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServices.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapPanelHost.h"
#include "engine/PlayedSounds.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/RecordingAudioBackend.h"

// One prop of the player's record: its kind (0 time, 1 grenade, ...), its
// coin price and its first parameter.
struct PanelProp {
    int kind;
    int price;
    int param1 = 10;
};

// One mission treasure of the test level.
struct PanelTreasure {
    int tag;
    bool collected;
    std::string stars = "0-0-0";
    std::string conditions = "3000-30-10";
};

// What the map does for the panels: the game's energy rule at the start
// (a fresh game record when it allows), the entry panel's opening recorded.
class PanelHost : public MapPanelHost {
public:
    bool panelEnterGame(int level, int treasureTag) override {
        entered.push_back({level, treasureTag});
        UserManager* user = UserManager::sharedUserManager();
        if (!user->gameSceneCanStartNewGame())
            return false;
        user->gameSceneNewGame(GameWorldMapManager::getInstance()->getChapterNum(), level,
                               treasureTag);
        return true;
    }
    void panelShowPropsView(int level, int treasureTag) override {
        propsViews.push_back({level, treasureTag});
    }
    void panelShowGameStore(int tab) override { storeTabs.push_back(tab); }

    struct LevelAndTag {
        int level;
        int tag;
        bool operator==(const LevelAndTag& o) const { return level == o.level && tag == o.tag; }
    };
    std::vector<LevelAndTag> entered;
    std::vector<LevelAndTag> propsViews;
    std::vector<int> storeTabs;
};

inline std::ostream& operator<<(std::ostream& out, const PanelHost::LevelAndTag& v) {
    return out << "(" << v.level << ", " << v.tag << ")";
}

class PanelTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 4;

    void SetUp() override {
        orv::AutoreleasePool::getInstance()->clear();
        baseline_ = orv::Ref::liveObjectCount();
        orv::random::seedArc4random(20261224);
        orv::WallClock::setFixed(1700000000.0);
        GameServices::start({folder.path(), {ORV_RESOURCES_DIR}});
        stage_ = orv::Scene::create();
        orv::Director::getInstance()->runWithScene(stage_);
        stepFrames(1);
    }

    void TearDown() override {
        GameServices::shutdown();
        orv::random::resetSources();
        orv::WallClock::reset();
        orv::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    }

    orv::Scene* stage() const { return stage_; }
    void step(float seconds) { orv::Director::getInstance()->runFor(seconds); }
    void stepFrames(int frames) { orv::Director::getInstance()->runFrames(frames); }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            if (done())
                return true;
            stepFrames(1);
        }
        return done();
    }
    static void tapAt(const orv::Point& point) {
        orv::Director::getInstance()->getTouchDispatcher()->injectTap(point);
    }
    static void dragBy(const orv::Point& from, const orv::Point& by) {
        orv::Director::getInstance()->getTouchDispatcher()->injectDrag(from, from + by, 8);
    }
    // The centre of a node on the screen.
    static orv::Point centreOf(const orv::Node* node) {
        return node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    static UserManager* user() { return UserManager::sharedUserManager(); }
    static GameWorldMapManager* map() { return GameWorldMapManager::getInstance(); }

    // A player past the tutorial with `coins`, `energy`, the props in
    // catalogue order and the props of the last game.
    void givePlayer(int coins, const std::vector<PanelProp>& props, int lastUsedProps = 0,
                    int energy = 5) {
        orv::Dictionary* info = orv::Dictionary::create();
        info->setString(std::to_string(coins), "UserCoin");
        info->setString(std::to_string(energy), "UserEnergy");
        info->setString("5", "CurTaskLevel");
        info->setString("player-7", "UserAccount");
        info->setString("七号", "UserNickName");
        info->setString("2", "PlayerTitleTag");
        info->setString("token-7", "UserToken");
        info->setString(std::to_string(lastUsedProps), "LastUseProps");
        orv::Array* list = orv::Array::create();
        for (const PanelProp& p : props) {
            orv::Dictionary* prop = orv::Dictionary::create();
            prop->setString(std::to_string(1 << p.kind), "PropsTag");
            prop->setString(std::to_string(p.price), "PropsGoldCount");
            prop->setString("1", "PropsLevel");
            prop->setString(std::to_string(p.param1), "PropsParam1");
            prop->setString("2", "PropsParam2");
            list->addObject(prop);
        }
        info->setObject(list, "userPropsItem");
        user()->userManagerSetUserInfoData(info);
    }

    // Chapter 1 holding level kLevel with the given mission treasures.
    void loadLevel(const std::vector<PanelTreasure>& treasures) {
        orv::Array* list = orv::Array::create();
        for (const PanelTreasure& t : treasures) {
            orv::Dictionary* treasure = orv::Dictionary::create();
            treasure->setString(std::to_string(t.tag), "TreasureTag");
            treasure->setString(t.collected ? "1" : "0", "HaveCollect");
            treasure->setString("宝物" + std::to_string(t.tag), "TreasureName");
            treasure->setString("宝" + std::to_string(t.tag), "TreasureNikeName");
            treasure->setString(t.conditions, "TreasureCondition");
            treasure->setString(t.stars, "TreasureStars");
            list->addObject(treasure);
        }
        orv::Dictionary* level = orv::Dictionary::create();
        level->setString(std::to_string(kLevel), "LevelSortID");
        level->setString("1", "LevelUnLock");
        level->setString("{240,300}", "LevelPosition");
        level->setObject(list, "LevelTreasureArray");
        orv::Array* levels = orv::Array::create();
        levels->addObject(level);
        orv::Dictionary* chapter = orv::Dictionary::create();
        chapter->setObject(levels, "LevelArray");
        chapter->setString("1", "LevelCount");
        chapter->setString("1", "IsUnlock");
        orv::Array* chapters = orv::Array::create();
        chapters->addObject(chapter);
        map()->loadMapData(chapters);
        map()->setChapterNum(1);
    }

    // The records told of `level`'s statistics, as a level scores' reply
    // tells them.
    static void keepLevelStatistics(int level, int played, int won, int bestScore, int bestCombo) {
        orv::Dictionary* figures = orv::Dictionary::create();
        figures->setString(std::to_string(level), "Level");
        figures->setString(std::to_string(played), "GamesPlayed");
        figures->setString(std::to_string(won), "GamesWon");
        figures->setString(std::to_string(bestScore), "BestScore");
        figures->setString(std::to_string(bestCombo), "BestCombo");
        orv::Dictionary* reply = orv::Dictionary::create();
        reply->setObject(figures, "LevelStatistics");
        user()->keepLevelStatistics(reply);
    }

    orv::RecordingAudioBackend* audio() const {
        return orv::AudioEngine::getInstance()->getRecordingBackend();
    }

    ServicesTestFolder folder;

private:
    long baseline_ = 0;
    orv::Scene* stage_ = nullptr;
};
