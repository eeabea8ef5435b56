// Map, game and back, twenty times, against the real game server: each
// round leaves the map through a level's treasure panel and entry panel and
// comes back through the pause panel's return. Whatever one round made is
// gone when the map is next settled: the live objects come back to the
// count of the first trip.

#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "SceneFlowDriver.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/TreasureButtonNode.h"
#include "map/MapTestSupport.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/net/HttpClient.h"
#include "orv/services/SpriteFrameCache.h"
#include "shell/GameServerTestSupport.h"

namespace {

// The records the server sends may differ by a key or two from trip to trip
// (it answers on its own clock); a map or game left behind holds hundreds of
// objects.
constexpr long kRecordSlack = 4;

class MapRoundTripTest : public WithGameServer<MapSceneTest> {
protected:
    // The map is on the stage, its curtain open and its touches on.
    static bool mapSettled() {
        GameWorldMapScene* map = mapOnStage();
        return map && touchesOn() && map->getLoadingSprite() &&
               !map->getLoadingSprite()->getAppearState() &&
               orv::HttpClient::getInstance()->pendingRequestCount() == 0;
    }

    static GameManager* tableReady() {
        GameManager* game = GameManager::sharedGameManagerIfAny();
        return game && game->commonInterfaceIsEnableUserGameLogicHandle() ? game : nullptr;
    }

    static orv::Point centreOf(const orv::Node* node) {
        const orv::Size size = node->getContentSize();
        return node->convertToWorldSpace(orv::Point(size.width / 2, size.height / 2));
    }

    // A tap on the level, its first treasure, then the entry panel's start.
    static void enterThroughThePanels(MapLevelNode* node) {
        GameWorldMapScene* map = mapOnStage();
        touches()->injectTap(onScreen(node));
        ASSERT_TRUE(playUntil([map] {
            LevelTreasureInfoNode* panel = map->getTreasureInfoNode();
            return panel && panel->getIsShow() && !panel->getTreasureButtons().empty() &&
                   panel->getTreasureButtons()[0]->isMenuItemEnabled();
        }));
        touches()->injectTap(
            centreOf(map->getTreasureInfoNode()->getTreasureButtons()[0]->getButton()));
        ASSERT_TRUE(
            playUntil([map] { return map->getPropsView() && map->getPropsView()->isShown(); }));
        touches()->injectTap(centreOf(map->getPropsView()->getButton(MapPropsView::kStartTag)));
    }

    AppDelegate app;
};

}  // namespace

TEST_F(MapRoundTripTest, TwentyTripsFromTheMapIntoAGameAndBackLeaveNothingBehind) {
    ASSERT_TRUE(startServer());
    app.applicationDidFinishLaunching();
    SceneFlowDriver::Plan plan;
    plan.mapGames = 1;
    plan.level = 1;
    plan.pauseInFirstMapGame = false;
    plan.backgroundInFirstMapGame = false;
    SceneFlowDriver driver(plan, {});
    ASSERT_TRUE(driver.run()) << "dead end in " << driver.getDeadEnd();
    long baseline = 0;
    for (int round = 0; round <= 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(playUntil(mapSettled, 30));
        // Placeholders the frame cache keeps for frames asked for while
        // their atlas was not loaded depend on how a game went, not on what
        // a trip left behind.
        orv::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
        orv::AutoreleasePool::getInstance()->clear();
        // The first trip fills what is made once and kept.
        if (round == 1) {
            baseline = orv::Ref::liveObjectCount();
        } else if (round > 1) {
            EXPECT_NEAR(orv::Ref::liveObjectCount(), baseline, kRecordSlack)
                << "objects left by the trips";
        }
        if (round == 20)
            break;
        MapLevelNode* node = manager()->getLevelNode(1);
        ASSERT_NE(node, nullptr);
        enterThroughThePanels(node);
        ASSERT_TRUE(playUntil([] { return tableReady() != nullptr; }, 30));
        tableReady()->gameStateReturn();
    }
}
