// The map's sound: the upper and lower map music follow the scroll a second
// late (only the last of a quick back and forth plays), ambient sounds come
// every so often, and everything pauses with the app and comes back with it.

#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "map/MapTestSupport.h"
#include "orv/services/NotificationCenter.h"

namespace {

class MapMusicTest : public MapSceneTest {
protected:
    static std::size_t musicStarts(const char* path) { return audio()->countOf("playMusic", path); }
};

constexpr const char* kUpper = "GameMusic/map1_1.mp3";
constexpr const char* kLower = "GameMusic/map1_2.mp3";

}  // namespace

TEST_F(MapMusicTest, TheMusicFollowsTheScrollASecondLateAndOnlyTheLastChoicePlays) {
    MapSetup setup;
    setup.openLevels = 14;
    setup.curTaskLevel = 14;  // the view starts low on the map
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    play(1.1f);
    EXPECT_EQ(map->getMusicChoice(), GameWorldMapScene::kMusicLower);
    EXPECT_EQ(audio()->currentMusic(), kLower);
    orv::ScrollView* view = map->getMapScrollView();

    view->setContentOffset(orv::Point(0, -3800));
    play(0.9f);
    EXPECT_EQ(audio()->currentMusic(), kLower) << "not before a second has passed";
    play(0.2f);
    EXPECT_EQ(audio()->currentMusic(), kUpper);

    // Down, up and down again within the second: the lower music once.
    const std::size_t lowerBefore = musicStarts(kLower);
    const std::size_t upperBefore = musicStarts(kUpper);
    view->setContentOffset(orv::Point(0, -3000));
    play(0.3f);
    view->setContentOffset(orv::Point(0, -3900));
    play(0.3f);
    view->setContentOffset(orv::Point(0, -2000));
    play(1.1f);
    EXPECT_EQ(musicStarts(kLower), lowerBefore + 1);
    EXPECT_EQ(musicStarts(kUpper), upperBefore);
    EXPECT_EQ(audio()->currentMusic(), kLower);
}

TEST_F(MapMusicTest, AmbientSoundsComeEveryTenToNineteenSecondsAndPauseWithTheApp) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    auto ambient = [] {
        int count = 0;
        for (const std::string& path : audio()->effectsPlayed())
            count += path.find("GameMusic/map1_environment_") == 0 ? 1 : 0;
        return count;
    };
    play(4.1f);
    EXPECT_EQ(ambient(), 1) << "the first within four seconds";
    play(9.8f);
    EXPECT_EQ(ambient(), 1) << "the next not before ten more";
    play(9.3f);
    EXPECT_EQ(ambient(), 2);

    orv::NotificationCenter::getInstance()->postNotification(
        AppDelegate::kEnterBackgroundNotification);
    EXPECT_TRUE(map->isMusicPaused());
    EXPECT_GE(audio()->countOf("pauseMusic"), 1u);
    EXPECT_GE(audio()->countOf("pauseAllEffects"), 1u);
    // A scroll while paused chooses no music.
    const int choice = map->getMusicChoice();
    map->getMapScrollView()->setContentOffset(orv::Point(0, -100));
    EXPECT_EQ(map->getMusicChoice(), choice);
    play(30);
    EXPECT_EQ(ambient(), 2) << "no ambient sound while the app is away";

    orv::NotificationCenter::getInstance()->postNotification(
        AppDelegate::kEnterForegroundNotification);
    EXPECT_FALSE(map->isMusicPaused());
    EXPECT_GE(audio()->countOf("resumeMusic"), 1u);
    play(4.1f);
    EXPECT_EQ(ambient(), 3);
}

TEST_F(MapMusicTest, LeavingTheMapStopsItsMusicAndEffects) {
    MapSetup setup;
    ASSERT_NE(openMap(setup), nullptr);
    play(1.1f);
    ASSERT_TRUE(audio()->isMusicPlaying());
    director()->replaceScene(orv::Scene::create());
    director()->mainLoop(0);
    director()->mainLoop(0);
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_GE(audio()->countOf("stopAllEffects"), 1u);
}
