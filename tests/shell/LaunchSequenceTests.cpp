// The launch video scene: the carrier splash or the launch video, the end of
// the video (played or cancelled) and the way on to the app loading screen.

#include <cstdio>

#include "NetworkManager/GameRequestManager.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "orv/base/String.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "shell/LaunchTestSupport.h"

namespace {

using LaunchSequenceTest = LaunchTest;

// Steps the launch scene frame by frame against the desktop platform side and follows it to the
// plain tagged scene that LaunchTest supplies as the next one. The pay platform decides the path:
// straight to the launch video, or a timed splash first. A test sets the pay platform and video
// length before startLaunchScene, because that call already runs the first frame and a video may
// be requested in it. From there game time moves only when a test steps it, and the video ends by
// running out of frames or by skipVideo.
TEST_F(LaunchSequenceTest, AnyOtherCarrierPlaysTheLaunchVideoAtOnceAndThenLeadsOn) {
    desktop()->setPayPlatform(1);
    desktop()->setVideoFrameCount(12);
    GameLaunchVideoLayer* layer = startLaunchScene();
    ASSERT_NE(layer, nullptr);

    // ASSERT rather than EXPECT, since the lines below index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(desktop()->getVideoRequests().size(), 1u);
    EXPECT_EQ(desktop()->getVideoRequests()[0].path, "GameVideo/app_run.mp4");
    EXPECT_FALSE(desktop()->getVideoRequests()[0].first);
    EXPECT_FALSE(desktop()->getVideoRequests()[0].second);
    EXPECT_EQ(layer->getSplashSprite(), nullptr);

    // A second request while the launch video plays is ignored.
    layer->getVideoPlayer()->playNativeVideo(orv::String::create("GameVideo/gamevideo0.mp4"), true,
                                             false);
    EXPECT_EQ(desktop()->getVideoRequests().size(), 1u);

    // The platform turns touches off while its player is on top.
    director()->getTouchDispatcher()->setDispatchEvents(false);
    // One frame more than the twelve the video was given, so it ends by itself with no skip.
    director()->runFrames(13);
    EXPECT_FALSE(desktop()->isVideoPlaying());
    EXPECT_EQ(layer->getVideoPlayer(), nullptr) << "the player goes with the video's end";
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(onNextScene());

    runSeconds(0.25f);
    EXPECT_FALSE(onNextScene()) << "the next scene waits 0.3 s";
    runSeconds(0.1f);
    EXPECT_TRUE(onNextScene());
    // The flag was taken inside the next scene's factory, so it shows that touches were back on
    // before that scene was built, not just afterwards.
    EXPECT_TRUE(touchesOnWhenNextSceneMade);
}

TEST_F(LaunchSequenceTest, TheTelecomCarrierShowsItsSplashBeforeTheVideo) {
    desktop()->setPayPlatform(GameLaunchVideoLayer::kChinaTelecomPayPlatform);
    GameLaunchVideoLayer* layer = startLaunchScene();
    ASSERT_NE(layer, nullptr);
    runSeconds(0.2f);
    EXPECT_EQ(layer->getSplashSprite(), nullptr) << "the splash waits 0.3 s";

    runSeconds(0.15f);
    orv::Sprite* splash = layer->getSplashSprite();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getParent(), layer);
    EXPECT_EQ(splash->getZOrder(), GameLaunchVideoLayer::kSplashZOrder);
    EXPECT_EQ(splash->getAnchorPoint(), orv::Point(0, 0));
    EXPECT_EQ(splash->getPosition(), orv::Point(0, 0));
    EXPECT_NE(splash->getTexture()->getPath().find("othericon_1.jpg"), std::string::npos);
    EXPECT_EQ(layer->getSplashCounter(), 0);
    // At 0.35 s the splash is about 0.05 s into its 0.8 s fade, which gives an opacity near 16 of
    // 255.
    EXPECT_LT(splash->getOpacity(), 40) << "fading in";

    // Fade in 0.8 s, hold 2 s: fully shown in between, no video yet.
    runSeconds(1.5f);
    // The clock stands at 1.85 s: the fade in ended at about 1.1 s and the hold lasts until about
    // 3.1 s.
    EXPECT_EQ(splash->getOpacity(), 255);
    EXPECT_TRUE(desktop()->getVideoRequests().empty());

    // Fade out 0.5 s, then the launch video.
    runSeconds(1.3f);
    // At 3.15 s the fade out has only begun; it ends near 3.6 s, so the next half second, to 3.65
    // s, brings the video.
    EXPECT_TRUE(desktop()->getVideoRequests().empty());
    runSeconds(0.5f);
    EXPECT_EQ(splash->getOpacity(), 0);
    ASSERT_EQ(desktop()->getVideoRequests().size(), 1u);
    EXPECT_EQ(desktop()->getVideoRequests()[0].path, "GameVideo/app_run.mp4");
}

TEST_F(LaunchSequenceTest, ACancelledVideoPostsTheSkipAndStillLeadsOn) {
    GameRequestManagerDelegate screen;
    // A delegate is set first so that the null expected after the skip shows it was cleared.
    GameRequestManager::shareRequestManager()->setDelegate(&screen);
    startLaunchScene();
    director()->runFrames(9);
    desktop()->skipVideo();

    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    EXPECT_EQ(requests->getDelegate(), nullptr);
    EXPECT_EQ(requests->getLastRequestTag(), "PostSkipVideo");
    char position[32];
    // The text is built from the platform's own position because a float may not print as exactly
    // 0.150000. Nine frames of 1/60 s make 0.15 s; the first frame had zero length.
    std::snprintf(position, sizeof position, "/%f", desktop()->getVideoPosition());
    EXPECT_NEAR(desktop()->getVideoPosition(), 9 / 60.0f, 1e-4);
    EXPECT_NE(requests->getLastRequestText().find(position), std::string::npos)
        << requests->getLastRequestText();
    runSeconds(0.35f);
    EXPECT_TRUE(onNextScene());
}

TEST_F(LaunchSequenceTest, ALaunchSceneReplacedDuringItsVideoHearsNothingOfItsEnd) {
    startLaunchScene();
    director()->runFrames(3);
    director()->replaceScene(orv::Scene::create());
    director()->runFrames(2);
    // The replacing scene has no children, so launchLayer returns null.
    EXPECT_EQ(launchLayer(), nullptr);

    desktop()->skipVideo();
    // Longer than the 0.3 s wait, so a next scene started by the skip would be running by now.
    runSeconds(0.5f);
    EXPECT_FALSE(onNextScene());
    EXPECT_EQ(PlatformBridge::getInstance()->getCurrentVideoPlayer(), nullptr);
}

}  // namespace
