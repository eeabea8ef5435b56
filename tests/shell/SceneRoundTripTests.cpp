// The whole scene flow, played through by the flow driver against the real
// game server on loopback, again and again: what one round of scenes makes
// must be gone when the next begins, and the fixture's leak check holds at
// the end.

#include <chrono>
#include <cstdio>

#include "AppDelegate.h"
#include "SceneFlowDriver.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Ref.h"
#include "orv/net/HttpClient.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/UserDefault.h"
#include "shell/GameServerTestSupport.h"
#include "shell/ShellTestSupport.h"

namespace {

// How many objects the player's records may differ by between two rounds.
constexpr long kRecordSlack = 8;

std::string joined(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& scene : scenes)
        text += (text.empty() ? "" : " ") + scene;
    return text;
}

class SceneRoundTripTest : public WithGameServer<ShellTest> {
protected:
    // The deals seed themselves with the wall time: a clock that moves with
    // the game's frames deals the same tables on every run, so what the
    // rounds keep (stars, treasures, titles) is the same too.
    void SetUp() override {
        ShellTest::SetUp();
        orv::WallClock::setSource([] { return 1700000000.0 + director()->getTotalTime(); });
    }
    void TearDown() override {
        orv::WallClock::reset();
        ShellTest::TearDown();
    }

    // Launches the app and drives it until `mapGames` map games of `level`
    // are done (0: the level the player stands on).
    bool drive(int mapGames, std::vector<std::string>* scenes, int level = 1) {
        app.applicationDidFinishLaunching();
        SceneFlowDriver::Plan plan;
        plan.mapGames = mapGames;
        // Level 1 again and again by default: every round meets the same
        // scenes and keeps the same data.
        plan.level = level;
        plan.pauseInFirstMapGame = false;
        plan.backgroundInFirstMapGame = false;
        SceneFlowDriver driver(plan, {}, &app);
        const bool done = driver.run();
        EXPECT_TRUE(done) << "dead end in " << driver.getDeadEnd();
        *scenes = driver.getScenesPassed();
        return done;
    }

    AppDelegate app;
};

}  // namespace

// One new player's launch, then twenty rounds of map, game and result, the
// app launched again (a returning player) every fourth round. What a round
// made is gone once the player has left the map: the live objects do not
// grow from round to round (after a warm-up), and the fixture's
// check finds every object gone at the end.
TEST_F(SceneRoundTripTest, TwentyRoundsOfScenesLeaveNothingBehind) {
    ASSERT_TRUE(startServer());
    std::vector<std::string> scenes;
    ASSERT_TRUE(drive(1, &scenes));
    EXPECT_EQ(joined(scenes),
              "launch-video name-entry app-loading game-loading game result game-loading game "
              "result game-loading map story map treasure-panel entry-panel game-loading game "
              "result game game-loading map");
    long onMap = 0;
    for (int round = 1; round < 20; round += 4) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(drive(4, &scenes));
        // The map goes too (its buttons follow the levels unlocked).
        director()->replaceScene(orv::Scene::create());
        director()->mainLoop(0);
        director()->mainLoop(0);
        // A report the game sends without waiting (the usage report of a
        // returning player) holds its request until its answer is in.
        ASSERT_TRUE(
            awaitReply([] { return orv::HttpClient::getInstance()->pendingRequestCount() == 0; }));
        director()->mainLoop(0);
        // This test runs without art, so every frame a scene asks for is a
        // placeholder, which the frame cache keeps once per name. A round
        // may ask for names the others never do (a lost game's genie and
        // broken-streak caption, a joker's frames): how many placeholders
        // there are depends on how the rounds' games went, not on what they
        // left behind.
        orv::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        orv::AutoreleasePool::getInstance()->clear();
        // The first relaunch still fills what is made once and kept.
        // The records the server sends differ by a key or two from round to
        // round (the server answers on its own clock); a scene left
        // behind would hold hundreds of objects.
        if (round <= 5)
            onMap = orv::Ref::liveObjectCount();
        else
            EXPECT_NEAR(orv::Ref::liveObjectCount(), onMap, kRecordSlack)
                << "objects left by the rounds";
    }
}

// The levels in order: winning level 2 unlocks level 3, whose resources the
// game asks for on the way back to the map; the driver says yes, the archive
// comes from the server, and the flow goes on to the map. (The map shows a
// level won in this launch as open only after the next login.)
TEST_F(SceneRoundTripTest, LevelsInOrderPassLevelThreesDownload) {
    ASSERT_TRUE(startServer());
    std::vector<std::string> scenes;
    ASSERT_TRUE(drive(1, &scenes, 0));
    ASSERT_TRUE(drive(2, &scenes, 0));
    EXPECT_GE(UserManager::sharedUserManager()->userModelGetUserMaxTaskLevelCount(), 3);
    EXPECT_EQ(orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kCurrentVersion, 0),
              1)
        << "level 3's resources were not installed";
    EXPECT_EQ(SceneFlowDriver::sceneName(), "map");
}
