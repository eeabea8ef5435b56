// The application object: what launching sets up, and the order in which
// going to the background and coming back pause and resume things.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "HelperClass/DeploymentSettings.h"
#include "VideoManager/VideoPlayer.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/RecordingAudioBackend.h"
#include "shell/LaunchTestSupport.h"

namespace {

// Calls the application object's callbacks directly and reads back what they did to the director,
// the search paths, the texture key, the video and the music. For the order of events, watch()
// leaves an observer that adds a line to heard at the moment a notification is posted, while
// audioCalls() lists the backend's operations in turn. Together they show what was still running
// when the notification went out and what was paused or resumed around it. Observers have to be
// added before the callback under test runs.
class LifecycleTest : public LaunchTest {
protected:
    void TearDown() override {
        // The observers capture this fixture and reach the director and the audio engine, so they
        // go before the base class destroys those singletons.
        orv::NotificationCenter::getInstance()->removeAllObservers(observer.get());
        LaunchTest::TearDown();
    }

    // Writes down, for each notification, whether the frame loop, the video
    // and the music were still running when it was posted.
    void watch(const char* name) {
        orv::NotificationCenter::getInstance()->addObserver(
            observer.get(),
            [this, name](orv::Ref*) {
                // The states are read when the notification arrives, not when watch() is called. A
                // state that does not hold adds nothing, so a line with only the name means the
                // loop stopped, the video not paused and no music.
                heard.push_back(std::string(name) +
                                (director()->isAnimating() ? " animating" : "") +
                                (desktop()->isVideoPaused() ? " video-paused" : "") +
                                (audio()->isMusicPlaying() ? " music" : ""));
            },
            name);
    }
    static orv::RecordingAudioBackend* audio() {
        return orv::AudioEngine::getInstance()->getRecordingBackend();
    }
    static std::vector<std::string> audioCalls() {
        std::vector<std::string> calls;
        // Only the operation names are kept, so tests compare the order of calls without their
        // arguments.
        for (const orv::AudioCall& call : audio()->calls())
            calls.push_back(call.operation);
        return calls;
    }

    AppDelegate app;
    // Any object will do as the observer.
    orv::RefPtr<orv::Ref> observer{orv::Scene::create()};
    std::vector<std::string> heard;
};

TEST_F(LifecycleTest, LaunchingSetsTheDisplayTheSearchPathsAndTheKeyThenRunsTheLaunchVideo) {
    ScopedEnvironment key("ORV_TEXTURE_KEY", "0123456789abcdefFEDCBA9876543210");
    // Dropped after the variable is set, so that settings made during launching can read the new
    // key instead of an instance from earlier keeping an old one.
    DeploymentSettings::destroyInstance();
    orv::FileUtils* files = orv::FileUtils::getInstance();
    const std::string writable = files->getWritablePath();
    const std::string packaged = std::string(ORV_RESOURCES_DIR) + "/";
    // The desktop host puts the writable folder in itself; it stays once.
    files->addSearchPath(writable, true);

    ASSERT_TRUE(app.applicationDidFinishLaunching());

    EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
    EXPECT_EQ(director()->getWinSize(), orv::Size(480, 320));
    // Shown whole: a taller screen gets borders above and below.
    director()->setFrameSize(orv::Size(960, 800));
    // The design size of 480 x 320 fits 960 x 800 at the smaller of 2 and 2.5. That gives 960 x
    // 640, and the 160 left over is split into 80 above and 80 below.
    EXPECT_EQ(director()->getViewport(), orv::Rect(0, 80, 960, 640));
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    // The writable folders stand before the packaged ones; this order is what lets an updated file
    // win over a packaged one.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{writable + "GameImage/", writable, packaged,
                                        packaged + "GameImage/"}));
    // The 32 hex digits are cut into four groups of eight, first digit highest, in either letter
    // case: "FEDCBA98" becomes 0xfedcba98.
    EXPECT_EQ(orv::TextureCache::getInstance()->getPackedTextureKey(),
              (std::array<std::uint32_t, 4>{0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210}));
    director()->mainLoop(0);
    EXPECT_NE(launchLayer(), nullptr);
    EXPECT_EQ(desktop()->getVideoRequests().size(), 1u);
}

TEST_F(LifecycleTest, AnUpdatedFileReplacesThePackagedOneOfTheSameName) {
    folder.write("GameImage/login_bg.jpg", "updated");
    ServicesTestFolder packaged;
    packaged.write("GameImage/login_bg.jpg", "packaged");
    // Replaces the whole list, so launching itself has to put the writable folders ahead of this
    // packaged one.
    orv::FileUtils::getInstance()->setSearchPaths({packaged.path()});
    app.applicationDidFinishLaunching();
    // The name is asked for without its folder, so it is found only through a search path ending
    // in GameImage/.
    EXPECT_EQ(orv::FileUtils::getInstance()->fullPathForFilename("login_bg.jpg"),
              folder.path() + "GameImage/login_bg.jpg");
}

TEST_F(LifecycleTest, BackgroundAndForegroundNotifyFirstThenPauseAndResumeInTurn) {
    watch(AppDelegate::kEnterBackgroundNotification);
    watch(AppDelegate::kEnterForegroundNotification);
    // Music and an effect are started first so that there is sound to pause.
    orv::AudioEngine::getInstance()->playBackgroundMusic("map.mp3", true);
    orv::AudioEngine::getInstance()->playEffect("tap.wav");
    app.applicationDidFinishLaunching();
    director()->mainLoop(0);
    ASSERT_TRUE(desktop()->isVideoPlaying());
    // Forgets the play calls made so far, so the list compared below holds only what going to the
    // background did.
    audio()->clearCalls();

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(director()->isPaused());
    EXPECT_TRUE(desktop()->isVideoPaused());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}));
    EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr) << "no game, no controller";

    // Minimised, nothing moves on.
    director()->runFrames(120);
    // The 40 frames at the end of this test are enough to finish the video, so 120 would have run
    // it out had it not been paused.
    EXPECT_TRUE(desktop()->isVideoPlaying());

    audio()->clearCalls();
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isPaused());
    EXPECT_FALSE(desktop()->isVideoPaused());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"resumeMusic", "resumeAllEffects"}));
    // The first line still has the loop and the music running and no paused video, so it was
    // posted before the pauses. The second has only the paused video, so it was posted before
    // anything resumed.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"applicationDidEnterBackground_noti animating music",
                                        "applicationWillEnterForeground_noti video-paused"}));

    director()->runFrames(40);
    EXPECT_FALSE(desktop()->isVideoPlaying()) << "the video plays on to its end";
}

TEST_F(LifecycleTest, WithoutAVideoTheVideoPauseAndResumeDoNothing) {
    // The app was never launched here, so no video has been requested.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(desktop()->isVideoPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(desktop()->isVideoPlaying());
    EXPECT_TRUE(desktop()->getVideoRequests().empty());
}

}  // namespace
