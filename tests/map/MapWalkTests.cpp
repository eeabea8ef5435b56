// Coming back to the map after a game: the footprints to a level just
// unlocked appear pair by pair with their sounds, the view and the genie
// follow them, a chapter-one story video plays where there is one, and the
// level grows in; with nothing unlocked nothing walks.

#include <gtest/gtest.h>

#include "VideoManager/DesktopPlatformSide.h"
#include "WorldMap/FootNode.h"
#include "map/MapTestSupport.h"
#include "orv/scene/Sprite.h"

namespace {

class MapWalkTest : public MapSceneTest {
protected:
    // The footprints of the map, in the content layer's order.
    static std::vector<FootNode*> footprints(GameWorldMapScene* map) {
        std::vector<FootNode*> steps;
        for (orv::Node* child : map->getContentLayer()->getChildren()) {
            if (auto* step = dynamic_cast<FootNode*>(child))
                steps.push_back(step);
        }
        return steps;
    }
    static int visibleFootprints(GameWorldMapScene* map) {
        int count = 0;
        for (FootNode* step : footprints(map))
            count += step->getRightFoot()->getOpacity() == 255 ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(MapWalkTest, ANewLevelIsWalkedToPairByPairThenGrowsInAndTouchesComeBack) {
    MapSetup setup;
    setup.openLevels = 1;
    setup.newUnlockLevel = 2;
    setup.curTaskLevel = 1;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    // Level 1's steps are drawn; level 2's wait to be walked.
    EXPECT_EQ(visibleFootprints(map), setup.stepsPerLevel);
    EXPECT_EQ(manager()->getWalkingStepArray()->count(),
              static_cast<std::size_t>(setup.stepsPerLevel));
    EXPECT_FALSE(touchesOn());
    EXPECT_TRUE(manager()->getLevelInfo(2)->boolForKey("LevelUnLock"));

    // Each pair lands 0.35 s after the one before (the first waits 0.2 s),
    // with a sound per foot, and the view follows it down the map.
    float offset = map->getMapScrollView()->getContentOffset().y;
    for (int pair = 1; pair <= setup.stepsPerLevel; ++pair) {
        SCOPED_TRACE(pair);
        ASSERT_TRUE(
            playFor(1.0f, [&] { return visibleFootprints(map) == setup.stepsPerLevel + pair; }));
        EXPECT_EQ(walkSoundsPlayed(), 2 * pair);
        play(0.2f);
        EXPECT_EQ(manager()->getWalkedStepCount(), pair);
        const float now = map->getMapScrollView()->getContentOffset().y;
        EXPECT_GE(now, offset) << "the view never moves up by itself";
        offset = now;
    }
    // Level 2 tells no video: it grows in with its sound, then the map is
    // the player's again and the walk is forgotten.
    MapLevelNode* node = manager()->getLevelNode(2);
    ASSERT_TRUE(playFor(2.0f, [&] { return node->isOpen(); }));
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(audio()->countOf("playEffect", "GameMusic/map_unlockLevel.mp3"), 1u);
    EXPECT_EQ(user()->userModelGetUserNewUnLockLevelTag(), -1);
    EXPECT_TRUE(desktop()->getVideoRequests().empty());
    const orv::Point genie = map->getMapImmotalSprite()->getPosition();
    EXPECT_EQ(genie, node->getLocationPos() + orv::Point(-20, 20));
}

TEST_F(MapWalkTest, NothingUnlockedMeansNoWalk) {
    MapSetup setup;
    setup.openLevels = 3;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(manager()->getWalkingStepArray()->count(), 0u);
    EXPECT_TRUE(touchesOn());
    const float offset = map->getMapScrollView()->getContentOffset().y;
    play(3.0f);
    EXPECT_EQ(walkSoundsPlayed(), 0);
    EXPECT_EQ(audio()->countOf("playEffect", "GameMusic/map_unlockLevel.mp3"), 0u);
    EXPECT_FLOAT_EQ(map->getMapScrollView()->getContentOffset().y, offset);
    EXPECT_EQ(map->getMapImmotalSprite()->getPosition(), levelPosition(2) + orv::Point(-20, 20));
    // Every drawn footprint is there at once.
    EXPECT_EQ(visibleFootprints(map), 3 * setup.stepsPerLevel);
}

TEST_F(MapWalkTest, AChapterOneLevelWithAStoryVideoPlaysItBetweenTheWalkAndTheReveal) {
    struct Case {
        int unlocked;
        const char* video;  // null: none
    } cases[] = {
        {6, "GameVideo/gamevideo4.mp4"},
        {4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        MapSetup setup;
        setup.openLevels = c.unlocked - 1;
        setup.newUnlockLevel = c.unlocked;
        setup.curTaskLevel = c.unlocked - 1;
        const std::size_t videosBefore = desktop()->getVideoRequests().size();
        GameWorldMapScene* map = openMap(setup);
        ASSERT_NE(map, nullptr);
        // The view starts at the level the walk sets out from.
        EXPECT_FLOAT_EQ(map->getMapScrollView()->getContentOffset().y,
                        160 - levelPosition(c.unlocked - 2).y);
        MapLevelNode* node = manager()->getLevelNode(c.unlocked);
        ASSERT_TRUE(playFor(3.0f, [&] {
            return walkSoundsPlayed() == 2 * setup.stepsPerLevel &&
                   (desktop()->isVideoPlaying() || node->isAppearing() || node->isOpen());
        }));
        if (c.video) {
            ASSERT_TRUE(desktop()->isVideoPlaying());
            ASSERT_EQ(desktop()->getVideoRequests().size(), videosBefore + 1);
            EXPECT_NE(desktop()->getVideoRequests().back().path.find(c.video), std::string::npos);
            EXPECT_FALSE(touchesOn());
            EXPECT_TRUE(map->isMusicPaused());
            EXPECT_FALSE(node->isOpen());
        } else {
            EXPECT_EQ(desktop()->getVideoRequests().size(), videosBefore);
        }
        ASSERT_TRUE(playFor(3.0f, [&] { return node->isOpen(); }));
        EXPECT_TRUE(touchesOn());
        EXPECT_FALSE(map->isMusicPaused());
        director()->replaceScene(orv::Scene::create());
        director()->mainLoop(0);
    }
}

TEST_F(MapWalkTest, AWalkEventStopsTheWalkForItsStoryAndTheWalkGoesOnAfterIt) {
    // Chapter 2's level 17 tells a story once three pairs are walked.
    MapSetup setup;
    setup.chapter = 2;
    setup.openLevels = 2;
    setup.newUnlockLevel = 17;
    setup.curTaskLevel = 16;
    setup.stepsPerLevel = 5;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(manager()->isLevelWalkEvent(2, 17));
    ASSERT_TRUE(playFor(3.0f, [map] { return map->getIllustrationLayer() != nullptr; }));
    EXPECT_EQ(walkSoundsPlayed(), 6);
    EXPECT_EQ(manager()->getWalkingStepArray()->count(), 2u);
    play(2.0f);
    EXPECT_EQ(walkSoundsPlayed(), 6) << "the walk waits for the story";
    // The player taps through the story.
    for (int tap = 0; tap < 40 && map->getIllustrationLayer(); ++tap) {
        touches()->injectTap(orv::Point(240, 160));
        play(0.6f);
    }
    ASSERT_EQ(map->getIllustrationLayer(), nullptr);
    MapLevelNode* node = manager()->getLevelNode(17);
    ASSERT_TRUE(playFor(4.0f, [node] { return node->isOpen(); }));
    EXPECT_EQ(walkSoundsPlayed(), 10);
    EXPECT_TRUE(touchesOn());
}
