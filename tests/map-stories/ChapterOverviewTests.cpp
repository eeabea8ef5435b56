// The chapter overview as the player meets it: locks over the chapters not
// open, star plates on the open ones, a tap that opens a chapter on the map,
// and the lock of a chapter just unlocked bursting open once.

#include "HelperClass/MenuItemScaleSprite.h"
#include "MapStoryTestSupport.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/MapChapterNode.h"
#include "WorldMap/MapStarPlatformNode.h"
#include "WorldMap/MapThumbnailScene.h"
#include "WorldMap/MapThumbnailSceneHelper.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/RecordingAudioBackend.h"

namespace {

// Long enough for the lock to burst and the tile to spring in.
constexpr float kBurstSeconds = 1.5f;

class ChapterOverviewTest : public MapStoryTest {
protected:
    void SetUp() override {
        MapStoryTest::SetUp();
        writeAtlas("GameMapThumbnailFrames.plist",
                   {"map_t_lock_map.png", "map_t_unlock_1.png", "map_t_unlock_2.png",
                    "map_t_unlock_3.png", "map_t_starplatform.png"});
    }

    // Chapter 1 open with two stars in collected treasures (and three in one
    // not collected), chapter 2 open or not, chapter 3 closed, chapter 4
    // open; no data for chapters 5 to 8.
    static void loadOverviewChapters(bool secondOpen) {
        loadChapters({{true, 30, {{{"1-1-0", true}, {"1-1-1", false}}, {{"0-0-0", true}}}},
                      {secondOpen, 40, {{}}},
                      {false, 50, {{}}},
                      {true, 60, {{}}}},
                     1);
    }

    // Opens the overview as the map leaves for it: behind the closed
    // curtain, which then opens.
    MapThumbnailScene* openOverview() {
        UserManager::sharedUserManager()->setSceneExchangeLoadingSpriteIsAppear(true);
        orv::Scene* scene = MapThumbnailScene::scene();
        showScene(scene);
        return static_cast<MapThumbnailScene*>(scene->getChildren().front());
    }

    // Steps until the curtain has opened over the overview.
    static void arrive(MapThumbnailScene* overview) {
        ASSERT_TRUE(playUntil([] {
            return !UserManager::sharedUserManager()->getSceneExchangeLoadingSpriteIsAppear();
        }));
        static_cast<void>(overview);
        play(0.1f);
    }

    static void tapChapter(int chapter) {
        touches()->injectTap(MapThumbnailSceneHelper::getMapThumbnailPosition(chapter));
        director()->mainLoop(1.0f / 60);
    }

    static bool hasLock(MapChapterNode* node) {
        for (orv::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<orv::Sprite*>(child);
            orv::SpriteFrame* lock =
                orv::SpriteFrameCache::getInstance()->spriteFrameByName("map_t_lock_map.png");
            if (sprite && lock && sprite->isFrameDisplayed(lock))
                return true;
        }
        return false;
    }

    static bool tileTakesTaps(MapChapterNode* node) {
        return node->getTileItem() && node->getTileItem()->isEnabled();
    }
};

TEST_F(ChapterOverviewTest, LocksCoverTheClosedChaptersAndPlatesCountTheOpenOnesStars) {
    loadOverviewChapters(true);
    setNewUnlockChapter(-1);
    MapThumbnailScene* overview = openOverview();
    arrive(overview);
    const struct {
        int chapter;
        bool tile;
        bool lock;
        bool plate;
        const char* stars;
    } cases[] = {
        // Stars of a treasure not collected do not count.
        {1, true, false, true, "2/30"},
        {2, true, false, true, "0/40"},
        {3, false, true, false, "0/50"},
        // Past the third chapter there is no tile to tap, open or not.
        {4, false, true, true, "0/60"},
        {5, false, true, false, "0/0"},
        {8, false, true, false, "0/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        MapChapterNode* node = overview->getChapterNode(c.chapter);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(tileTakesTaps(node), c.tile);
        EXPECT_EQ(hasLock(node), c.lock);
        EXPECT_EQ(node->getStarPlatform()->isVisible(), c.plate);
        EXPECT_EQ(node->getStarPlatform()->getStarLabel()->getString(), c.stars);
    }
    EXPECT_EQ(overview->getChapterNode(9), nullptr);
    EXPECT_EQ(overview->getChapterCount(0), 8);
    EXPECT_EQ(overview->getUnlockingChapter(), 0) << "no burst without a new chapter";
    EXPECT_TRUE(touches()->isDispatchEvents());
}

TEST_F(ChapterOverviewTest, TilesAndPlatesSitAtTheirChaptersSpotsWithThePlatesLevel) {
    loadOverviewChapters(true);
    MapThumbnailScene* overview = openOverview();
    const struct {
        int chapter;
        orv::Point position;
        float rotation;
        orv::Point plate;
    } cases[] = {
        {1, {85, 248}, -10, {38, -30}},
        {4, {328, 147}, 8, {38, -30}},
        {8, {398, 54}, -7, {25, -33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapter);
        MapChapterNode* node = overview->getChapterNode(c.chapter);
        EXPECT_EQ(node->getPosition(), c.position);
        EXPECT_FLOAT_EQ(node->getRotation(), c.rotation);
        EXPECT_EQ(node->getStarPlatform()->getPosition(), c.plate);
        EXPECT_FLOAT_EQ(node->getRotation() + node->getStarPlatform()->getRotation(), 0);
    }
}

// A tap on an open chapter plays the click, makes it the map's chapter and
// leaves for the world map behind the curtain; the overview's atlas goes
// with it. A tap on a lock does nothing; a second choice is not taken.
TEST_F(ChapterOverviewTest, TappingAnOpenChapterOpensItOnTheMap) {
    loadOverviewChapters(true);
    setNewUnlockChapter(-1);
    MapThumbnailScene* overview = openOverview();
    arrive(overview);
    orv::RecordingAudioBackend* audio = orv::AudioEngine::getInstance()->getRecordingBackend();
    const std::size_t clicksBefore = audio->effectsPlayed().size();
    tapChapter(3);
    EXPECT_EQ(overview->getChosenChapter(), 0) << "a locked chapter";
    tapChapter(2);
    EXPECT_EQ(overview->getChosenChapter(), 2);
    EXPECT_EQ(audio->effectsPlayed().size(), clicksBefore + 1);
    EXPECT_NE(audio->effectsPlayed().back().find("UI_ClickBtn_1"), std::string::npos);
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    EXPECT_EQ(map->getChapterNum(), 2);
    EXPECT_EQ(map->getLevelCount(), 1) << "the chapter's levels are the map's";
    tapChapter(1);
    EXPECT_EQ(map->getChapterNum(), 2) << "one choice per overview";

    ASSERT_TRUE(playUntil([] {
        orv::Scene* running = director()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<GameWorldMapScene*>(running->getChildren().front());
    }));
    director()->mainLoop(0);
    EXPECT_FALSE(orv::SpriteFrameCache::getInstance()->isLoaded("GameMapThumbnailFrames.plist"))
        << "the overview's atlas is released";
}

// Arriving with chapter 2 just unlocked: touches off and every tile disabled
// while chapter 2's lock bursts and its tile springs in; then chapter 2 is
// open in the data, the record forgets the new unlock, touches come back,
// and chapter 2 is the only chapter that can be chosen.
TEST_F(ChapterOverviewTest, AChapterJustUnlockedBurstsItsLockThenOnlyItCanBeChosen) {
    loadOverviewChapters(false);
    setNewUnlockChapter(2);
    MapThumbnailScene* overview = openOverview();
    MapChapterNode* second = overview->getChapterNode(2);
    ASSERT_NE(second->getTileItem(), nullptr);
    EXPECT_FLOAT_EQ(second->getTileItem()->getScale(), 0);
    EXPECT_EQ(second->getTileItem()->getOpacity(), 0);
    EXPECT_TRUE(hasLock(second));

    arrive(overview);
    EXPECT_EQ(overview->getUnlockingChapter(), 2);
    EXPECT_FALSE(touches()->isDispatchEvents());
    EXPECT_FALSE(tileTakesTaps(overview->getChapterNode(1)));
    EXPECT_FALSE(second->getStarPlatform()->isVisible());

    play(kBurstSeconds);
    EXPECT_FALSE(hasLock(second)) << "the lock burst and went";
    EXPECT_FLOAT_EQ(second->getTileItem()->getScale(), 1);
    EXPECT_EQ(second->getTileItem()->getOpacity(), 255);
    EXPECT_TRUE(second->getStarPlatform()->isVisible());
    EXPECT_TRUE(second->getIsUnlock());
    EXPECT_TRUE(GameWorldMapManager::getInstance()->getChapterIsUnlock(2));
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserNewUnLockChapterTag(), -1);
    EXPECT_TRUE(touches()->isDispatchEvents());

    tapChapter(1);
    EXPECT_EQ(overview->getChosenChapter(), 0) << "the other tiles wait for the next overview";
    tapChapter(2);
    EXPECT_EQ(overview->getChosenChapter(), 2);
}

// The burst is shown once: the overview built again after it shows chapter
// 2 open at once, with every open tile taking taps.
TEST_F(ChapterOverviewTest, TheUnlockBurstIsShownOnce) {
    loadOverviewChapters(false);
    setNewUnlockChapter(2);
    arrive(openOverview());
    play(kBurstSeconds);

    MapThumbnailScene* again = openOverview();
    arrive(again);
    EXPECT_EQ(again->getUnlockingChapter(), 0);
    EXPECT_TRUE(touches()->isDispatchEvents());
    EXPECT_FALSE(hasLock(again->getChapterNode(2)));
    EXPECT_FLOAT_EQ(again->getChapterNode(2)->getTileItem()->getScale(), 1);
    EXPECT_TRUE(tileTakesTaps(again->getChapterNode(1)));
    EXPECT_TRUE(tileTakesTaps(again->getChapterNode(2)));
}

// A new chapter past the tiled ones bursts its lock with nothing to spring
// in, and the overview still hands touches back.
TEST_F(ChapterOverviewTest, AnUnlockedChapterWithoutATileStillGivesTouchesBack) {
    loadOverviewChapters(true);
    setNewUnlockChapter(4);
    MapThumbnailScene* overview = openOverview();
    arrive(overview);
    EXPECT_FALSE(touches()->isDispatchEvents());
    play(kBurstSeconds);
    EXPECT_FALSE(hasLock(overview->getChapterNode(4)));
    EXPECT_TRUE(touches()->isDispatchEvents());
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserNewUnLockChapterTag(), -1);
}

TEST_F(ChapterOverviewTest, TheBackKeyAsksWhetherToQuit) {
    loadOverviewChapters(true);
    MapThumbnailScene* overview = openOverview();
    overview->keyBackClicked();
    EXPECT_TRUE(desktop()->isExitDialogShown());
}

}  // namespace
