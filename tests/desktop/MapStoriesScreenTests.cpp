// The chapter overview and a map story on the screen, judged by their pixels
// with the build's placeholder art.
#if __has_include("WorldMap/MapThumbnailScene.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "GameServices.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapChapterNode.h"
#include "WorldMap/MapIllustrationLayer.h"
#include "WorldMap/MapThumbnailScene.h"
#include "WorldMap/MapThumbnailSceneHelper.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/services/SpriteFrameCache.h"

using namespace orv;

namespace {

class MapStoriesScreenTest : public ::testing::Test, protected ColorMeasures {
protected:
    void SetUp() override {
        AutoreleasePool::getInstance()->clear();
        baseline_ = Ref::liveObjectCount();
        GameServices::start({folder_.path(), {ORV_RESOURCES_DIR, ORV_TEST_ART_DIR}});
    }
    void TearDown() override {
        GameServices::shutdown();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "objects outlived their scene";
    }

    // Chapters 1 and 2 open (chapter 1 with two stars won), chapter 3
    // closed; chapter `current` is the map's.
    static void loadChapters(int current) {
        Array* chapters = Array::create();
        for (int n = 1; n <= 3; ++n) {
            Dictionary* treasure = Dictionary::create();
            treasure->setObject(String::create("1"), "TreasureTag");
            treasure->setObject(String::create("1"), "HaveCollect");
            treasure->setObject(String::create(n == 1 ? "1-1-0" : "0-0-0"), "TreasureStars");
            Array* treasures = Array::create();
            treasures->addObject(treasure);
            Dictionary* level = Dictionary::create();
            level->setObject(String::createWithFormat("%d", 14 * (n - 1) + 1), "LevelSortID");
            level->setObject(String::create("1"), "LevelUnLock");
            level->setObject(treasures, "LevelTreasureArray");
            Array* levels = Array::create();
            levels->addObject(level);
            Dictionary* chapter = Dictionary::create();
            chapter->setObject(String::create(n <= 2 ? "1" : "0"), "IsUnlock");
            chapter->setObject(levels, "LevelArray");
            chapter->setObject(String::create("1"), "LevelCount");
            chapter->setObject(String::create("42"), "TotalStars");
            chapters->addObject(chapter);
        }
        GameWorldMapManager::getInstance()->loadMapData(chapters);
        GameWorldMapManager::getInstance()->setChapterNum(current);
    }

    static void show(Scene* scene) {
        Director* director = Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0);
    }

    static bool isGold(const Color4B& c) { return c.r > 180 && c.g > 130 && c.b < 110; }

private:
    DesktopTestFolder folder_;
    long baseline_ = 0;
};

// The overview: the page picture, the open chapters' tiles with their star
// plates, a gold lock over the closed third chapter and over the chapters
// past it, and after the burst the third chapter's tile in place of its lock.
TEST_F(MapStoriesScreenTest, TheOverviewShowsTilesLocksAndStarPlates) {
    OffscreenCanvas canvas(960, 640);
    loadChapters(1);
    UserManager::sharedUserManager()->userModelSetUserNewUnLockChapterTag(-1);
    UserManager::sharedUserManager()->setSceneExchangeLoadingSpriteIsAppear(false);
    Scene* scene = MapThumbnailScene::scene();
    auto* overview = static_cast<MapThumbnailScene*>(scene->getChildren().front());
    show(scene);
    Director::getInstance()->runFrames(2);
    ASSERT_TRUE(overview->isArrived());
    const PixelImage image = shootScreen(canvas, "chapter-overview");

    const Color4B page = designPixel(image, Point(240, 305));
    EXPECT_GT(brightness(page), 30) << "the page picture, not a bare screen";
    const Point second = MapThumbnailSceneHelper::getMapThumbnailPosition(2);
    const Color4B tile = designPixel(image, second + Point(-30, 15));
    // The page at the same height, right of the tile: the page darkens
    // downwards.
    const Color4B besideTile = designPixel(image, second + Point(80, 15));
    EXPECT_GT(distance(tile, besideTile), 30) << "chapter 2's tile";
    EXPECT_FALSE(isGold(tile));
    // The plate at the tile's lower right: dark, with the star count in white.
    const Point plate = second + MapThumbnailSceneHelper::getStarPlatformPosition(2);
    EXPECT_LT(brightness(designPixel(image, plate + Point(-17, 0))), brightness(tile));
    EXPECT_GT(whitePixelsIn(image, Rect(plate.x - 10, plate.y - 6, 32, 12)), 3) << "0/42";
    // The locks' gold bodies sit below their middles.
    for (int chapter : {3, 5, 8}) {
        SCOPED_TRACE(chapter);
        const Point at = MapThumbnailSceneHelper::getMapThumbnailPosition(chapter);
        EXPECT_TRUE(isGold(designPixel(image, at + Point(15, -12))));
    }

    // The third chapter bursts open on the next overview.
    GameWorldMapManager::getInstance()->setChapterIsUnlock(3, true);
    UserManager::sharedUserManager()->userModelSetUserNewUnLockChapterTag(3);
    Scene* next = MapThumbnailScene::scene();
    overview = static_cast<MapThumbnailScene*>(next->getChildren().front());
    show(next);
    Director::getInstance()->runFor(0.8f);
    ASSERT_EQ(overview->getUnlockingChapter(), 3);
    shootScreen(canvas, "chapter-overview-burst");
    Director::getInstance()->runFor(1.0f);
    const PixelImage opened = shootScreen(canvas, "chapter-overview-opened");
    const Point third = MapThumbnailSceneHelper::getMapThumbnailPosition(3);
    EXPECT_FALSE(isGold(designPixel(opened, third + Point(15, -12)))) << "the lock is gone";
    EXPECT_GT(distance(designPixel(opened, third + Point(-30, 15)),
                       designPixel(opened, Point(240, third.y + 15))),
              30)
        << "chapter 3's tile";
}

// A story's pages: the picture fills the screen with its caption in the
// dialogue box at the bottom, then the genie in its corner and the
// right-hand speaker's portrait, each with the line written in the box.
TEST_F(MapStoriesScreenTest, AStoryShowsItsPictureTheSpeakerAndTheLine) {
    OffscreenCanvas canvas(960, 640);
    loadChapters(2);
    GameWorldMapManager::getInstance()->loadRPGDialogData();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameMapDialogFrames.plist");
    Scene* scene = Scene::create();
    MapIllustrationLayer* layer = MapIllustrationLayer::create(2, 0, 1);
    scene->addChild(layer);
    show(scene);
    layer->showIllustrationImage();
    const PixelImage caption = shootScreen(canvas, "story-caption");
    const Color4B top = designPixel(caption, Point(240, 300));
    EXPECT_GT(brightness(top), 30) << "the story picture";
    EXPECT_GT(whitePixelsIn(caption, Rect(100, 40, 280, 50)), 20) << "the caption";

    Director::getInstance()->getTouchDispatcher()->injectTap(Point(240, 160));
    const PixelImage spoken = shootScreen(canvas, "story-genie-line");
    EXPECT_GT(distance(designPixel(spoken, Point(33, 114)), top), 40) << "the genie in its corner";
    EXPECT_GT(whitePixelsIn(spoken, Rect(180, 40, 220, 50)), 20) << "the genie's line";

    Director::getInstance()->getTouchDispatcher()->injectTap(Point(240, 160));
    const PixelImage right = shootScreen(canvas, "story-right-line");
    EXPECT_GT(distance(designPixel(right, Point(355, 80)), designPixel(right, Point(240, 250))), 40)
        << "the right-hand portrait";
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("GameMapDialogFrames.plist");
}

}  // namespace

#endif
