// Where the map's view starts and how it may move: centred on the level the
// player stands on, never moved up by itself once it has left the bottom,
// dragged and turned by the wheel within the map.

#include <gtest/gtest.h>

#include "WorldMap/DenseFogNode.h"
#include "map/MapTestSupport.h"
#include "orv/scene/GradientLayer.h"

namespace {

class MapScrollTest : public MapSceneTest {};

// Three pieces of 1440 over a 320-high screen.
constexpr float kMapHeight = 4320;
constexpr float kLowestOffset = 320 - kMapHeight;

float offsetOf(GameWorldMapScene* map) {
    return map->getMapScrollView()->getContentOffset().y;
}

}  // namespace

TEST_F(MapScrollTest, TheViewStartsAtTheLevelThePlayerStandsOnWithTheFogBelowTheLastOpenOne) {
    struct Case {
        const char* what;
        int openLevels;
        int newUnlock;
        int curTask;
        int scrollLevelIndex;  // the level centred
        int fogLevelIndex;     // the last level the fog leaves clear
    } cases[] = {
        {"nothing unlocked: the last open level", 3, -1, 3, 2, 2},
        {"level 3 just unlocked: the level the walk sets out from", 2, 3, 2, 1, 2},
        {"all open, the task level beyond the chapter: the last level", 14, -1, 99, 13, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSetup setup;
        setup.openLevels = c.openLevels;
        setup.newUnlockLevel = c.newUnlock;
        setup.curTaskLevel = c.curTask;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getMapHeight(), kMapHeight);
        const float centred = levelPosition(c.scrollLevelIndex).y;
        EXPECT_FLOAT_EQ(offsetOf(map), std::clamp(160 - centred, kLowestOffset, 0.0f));
        orv::GradientLayer* fog = map->getFogNode()->getGradientLayer();
        EXPECT_TRUE(fog->isVisible());
        EXPECT_FLOAT_EQ(fog->getPosition().y, levelPosition(c.fogLevelIndex).y - 160);
        director()->replaceScene(orv::Scene::create());
        director()->mainLoop(0);
    }
}

TEST_F(MapScrollTest, AutomaticScrollingCentresALevelButNeverMovesTheViewUp) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    struct Case {
        const char* what;
        float from;
        float levelY;
        float expected;
    } cases[] = {
        {"from the map's bottom a level higher up is centred", 0, 3360, -3200},
        {"a higher level is not scrolled to", -3200, 3900, -3200},
        {"a lower level is centred", -3200, 1000, -840},
        {"the top of the map bounds the view", 0, 4300, kLowestOffset},
        {"the bottom of the map bounds the view", -840, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->getMapScrollView()->setContentOffset(orv::Point(0, c.from));
        map->autoScrollViewToPos(c.levelY, false);
        EXPECT_FLOAT_EQ(offsetOf(map), c.expected);
    }
    // Animated, the view arrives at the same place.
    map->getMapScrollView()->setContentOffset(orv::Point(0, -3200));
    map->autoScrollViewToPos(1000, true);
    play(0.5f);
    EXPECT_FLOAT_EQ(offsetOf(map), -840);
}

TEST_F(MapScrollTest, ADragAndTheWheelMoveTheMapWithinItsBounds) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    const float start = offsetOf(map);
    // The map follows a finger moving up the screen: the part below shows.
    touches()->touchBegan(1, orv::Point(240, 100));
    touches()->touchMoved(1, orv::Point(240, 160));
    touches()->touchMoved(1, orv::Point(240, 200));
    touches()->touchEnded(1, orv::Point(240, 200));
    play(0.5f);
    const float dragged = offsetOf(map);
    EXPECT_NEAR(dragged, start + 100, orv::ScrollView::kTouchSlop);
    EXPECT_TRUE(director()->dispatchWheel(orv::Point(240, 160), -2));
    EXPECT_FLOAT_EQ(offsetOf(map), dragged + 2 * orv::ScrollView::kWheelStep);
    for (int turn = 0; turn < 200; ++turn)
        director()->dispatchWheel(orv::Point(240, 160), 1);
    EXPECT_FLOAT_EQ(offsetOf(map), kLowestOffset);
    // A level's treasure panel over the map holds the wheel too.
    map->getMapScrollView()->setContentOffset(orv::Point(0, start));
    manager()->clickLevelNode(3);
    play(0.3f);
    ASSERT_NE(map->getTreasureInfoNode(), nullptr);
    director()->dispatchWheel(orv::Point(240, 160), -2);
    EXPECT_FLOAT_EQ(offsetOf(map), start);
}
