// The level nodes under the player's finger: a tap on an open level opens
// its treasure panel, a press that drags off selects nothing, closed and appearing levels
// ignore taps, and the pressed look comes back when a press is dropped.

#include <gtest/gtest.h>

#include "WorldMap/LevelTreasureInfoNode.h"
#include "map/MapTestSupport.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/Sprite.h"

namespace {

// Plays one-finger gestures on level nodes and checks whether the treasure panel opened and which
// state the node was left in. Plain taps are injected whole, while presses that must be steered or
// inspected midway are sent as began, moved and ended calls sharing one touch id. The look of a
// pressed node is checked straight after the touch call, but the panel after a short stretch of
// played time.
class MapLevelNodeTest : public MapSceneTest {};

}  // namespace

TEST_F(MapLevelNodeTest, OnlyATapThatStartsAndEndsOnAnOpenLevelOpensIt) {
    struct Case {
        const char* what;
        int level;
        orv::Point drag;  // how far the finger moves before it lifts
        bool opens;
    } cases[] = {
        {"a tap on an open level", 2, {0, 0}, true},
        {"a press that drags off the level", 2, {0, 60}, false},
        {"a tap on a closed level", 5, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapSetup setup;
        setup.openLevels = 3;
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        MapLevelNode* node = manager()->getLevelNode(c.level);
        ASSERT_NE(node, nullptr);
        // The level is brought into view first, as a player would scroll.
        map->getMapScrollView()->setContentOffset(orv::Point(0, 160 - node->getLocationPos().y));
        // Taken after the scroll, because the offset moves the node on screen. A level at y 1000
        // gives the offset 160 - 1000 = -840.
        const orv::Point at = onScreen(node);
        touches()->touchBegan(1, at);
        // A plain tap sends no move at all. For the drag of 60 the finger passes 30, then 60, and
        // lifts there.
        if (c.drag != orv::Point()) {
            touches()->touchMoved(1, at + c.drag * 0.5f);
            touches()->touchMoved(1, at + c.drag);
        }
        touches()->touchEnded(1, at + c.drag);
        play(0.3f);
        EXPECT_EQ(map->getTreasureInfoNode() != nullptr, c.opens);
        if (c.opens) {
            EXPECT_EQ(map->getTreasureInfoNode()->getLevelNum(), c.level);
            EXPECT_GE(audio()->countOf("playEffect", "GameMusic/map_level_open.mp3"), 1u);
        } else {
            // A press that opened nothing must not leave the level marked as pressed or selected.
            EXPECT_FALSE(node->isPreSelected() || node->isSelected());
        }
        director()->replaceScene(orv::Scene::create());
        play(1.0f);
    }
}

TEST_F(MapLevelNodeTest, APressGreysTheLevelAndLettingGoOffItBringsTheRestingLookBack) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    MapLevelNode* node = manager()->getLevelNode(3);
    ASSERT_NE(node, nullptr);
    const orv::Point at = onScreen(node);
    touches()->touchBegan(1, at);
    EXPECT_TRUE(node->isPreSelected());
    // No time is played after the touch, so scale, colour and number have to change within the
    // touch call itself.
    EXPECT_FLOAT_EQ(node->getBackSprite()->getScale(), MapLevelNode::kPressedScale);
    EXPECT_EQ(node->getBackSprite()->getColor(), orv::Color3B(166, 166, 166));
    EXPECT_FALSE(node->getNumberLabel()->isVisible());
    // The resting look returns while the finger is still down; lifting it afterwards must not open
    // the level either.
    touches()->touchMoved(1, at + orv::Point(90, 0));
    EXPECT_FALSE(node->isPreSelected());
    EXPECT_FLOAT_EQ(node->getBackSprite()->getScale(), MapLevelNode::kRestScale);
    EXPECT_EQ(node->getBackSprite()->getColor(), orv::Color3B(255, 255, 255));
    EXPECT_TRUE(node->getNumberLabel()->isVisible());
    touches()->touchEnded(1, at + orv::Point(90, 0));
    play(0.3f);
    EXPECT_EQ(map->getTreasureInfoNode(), nullptr);
}

TEST_F(MapLevelNodeTest, ALevelStillGrowingInIgnoresTaps) {
    MapSetup setup;
    // Three open levels leave level 4 closed, so it can still be made to grow in.
    setup.openLevels = 3;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    MapLevelNode* node = manager()->getLevelNode(4);
    ASSERT_NE(node, nullptr);
    node->runAppearActionStart(0);
    play(0.4f);
    // Makes sure the tap really falls within the growth; otherwise the missing panel would prove
    // nothing.
    ASSERT_TRUE(node->isAppearing());
    touches()->injectTap(onScreen(node));
    play(0.3f);
    EXPECT_EQ(map->getTreasureInfoNode(), nullptr);
    // Lets the growth finish. The same tap on the same node then opens the panel, which shows that
    // the growth was what held back the first one.
    play(1.0f);
    EXPECT_TRUE(node->isOpen());
    touches()->injectTap(onScreen(node));
    play(0.3f);
    ASSERT_NE(map->getTreasureInfoNode(), nullptr);
    EXPECT_EQ(map->getTreasureInfoNode()->getLevelNum(), 4);
}
