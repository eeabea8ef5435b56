// Full-screen video on the desktop: the decoder on the placeholder videos the
// build encoded, the video screen in a window (picture, pause, cancel by a
// click or Escape) and the game's videos played through it end to end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "NetworkManager/GameRequestManager.h"
#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "WindowVideo.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/VideoDecoder.h"
#include "orv/desktop/VideoScreen.h"
#include "orv/net/HttpClient.h"
#include "orv/scene/ColorLayer.h"

using namespace orv;

namespace {

// Ends in a slash, so file names are appended as they are.
const std::string kVideos = std::string(ORV_TEST_ART_DIR) + "/GameVideo/";
constexpr float kFrame = 1 / 60.0f;
// The generated pattern: eight bars of 60 points over the top half.
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
// Video coding is lossy and shifts colours a little, so decoded pixels are compared with a wide
// margin.
constexpr int kColourTolerance = 48;

// Rows lie top down without padding, four bytes a pixel: (30, 40) in a picture 480 wide starts at
// byte (40 * 480 + 30) * 4 = 76920. The point must lie inside the picture, as nothing here checks
// it.
Color4B pictureAt(const VideoDecoder& decoder, int x, int y) {
    const std::uint8_t* p =
        decoder.picture().data() + (static_cast<std::size_t>(y) * decoder.width() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

using VideoDecoderTest = DesktopTest;

TEST_F(VideoDecoderTest, TheLaunchVideoDecodesToItsPatternFrameByFrame) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(kVideos + "app_run.mp4")) << decoder.lastError();
    EXPECT_EQ(decoder.width(), 480);
    EXPECT_EQ(decoder.height(), 320);
    EXPECT_NEAR(decoder.duration(), 2.5, 0.15);
    ASSERT_EQ(decoder.picture().size(), 480u * 320u * 4u);
    // Samples are taken at the middle of a bar, away from the blurred edges: bar 5 covers x 300 to
    // 359, so its middle is 330.
    EXPECT_TRUE(colorNear(pictureAt(decoder, 30, 40), kWhite, kColourTolerance));
    EXPECT_TRUE(colorNear(pictureAt(decoder, 5 * 60 + 30, 40), kRed, kColourTolerance));
    EXPECT_TRUE(colorNear(pictureAt(decoder, 6 * 60 + 30, 40), kBlue, kColourTolerance));
    // The walking square starts at the left of the bottom edge.
    EXPECT_GT(brightness(pictureAt(decoder, 8, 314)), 200);

    double seconds = 0;
    int steps = 0;
    // The time grows inside the condition, so it also counts the call that returns false and ends
    // the loop. The limit of 1000 steps, over 16 seconds of video, stops the test from hanging if
    // the end is never reported.
    while (decoder.advanceTo(seconds += kFrame) && steps < 1000)
        ++steps;
    EXPECT_TRUE(decoder.isFinished());
    // 2.5 s at 15 frames a second.
    EXPECT_EQ(decoder.framesDecoded(), 38);
    // The last frame is shown for its full fifteenth of a second, so the end comes at 38 / 15 =
    // 2.53 s, rounded up to a step of the loop.
    EXPECT_NEAR(seconds, 38 / 15.0, 2 * kFrame);
    // Frames count from 0, so the last of 38 starts at 37 / 15 = 2.47 s. Its picture can still be
    // read after the end.
    EXPECT_NEAR(decoder.pictureTime(), 37 / 15.0, 1e-3);
    // ... and ends at its right.
    EXPECT_LT(brightness(pictureAt(decoder, 8, 314)), 100);
    EXPECT_GT(brightness(pictureAt(decoder, 470, 314)), 200);
}

TEST_F(VideoDecoderTest, TimeNeverGoesBackAndOnlyTheShownFrameCounts) {
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(kVideos + "gamevideo1.mp4")) << decoder.lastError();
    decoder.advanceTo(1.0);
    EXPECT_NEAR(decoder.pictureTime(), 1.0, 1e-3);
    // An earlier time must leave the picture at 1.0 s in place instead of seeking back.
    decoder.advanceTo(0.2);
    EXPECT_NEAR(decoder.pictureTime(), 1.0, 1e-3);
}

TEST_F(VideoDecoderTest, FilesThatAreNoVideoFailToOpenWithTheReason) {
    DesktopTestFolder folder;
    std::ofstream(folder.path() + "empty.mp4").close();
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // decoder opens the file.
    std::ofstream(folder.path() + "text.mp4") << "not a video at all";
    for (const std::string& path :
         {folder.path() + "missing.mp4", folder.path() + "empty.mp4", folder.path() + "text.mp4"}) {
        // A new decoder for each path, so an error text cannot be left over from the path before.
        VideoDecoder decoder;
        EXPECT_FALSE(decoder.open(path)) << path;
        EXPECT_FALSE(decoder.isOpen());
        EXPECT_FALSE(decoder.lastError().empty()) << path;
        EXPECT_FALSE(decoder.advanceTo(1));
    }
}

TEST_F(VideoDecoderTest, TheSoundTrackDecodesToTheMixerFormat) {
    std::vector<std::int16_t> samples;
    std::string error;
    ASSERT_TRUE(VideoDecoder::decodeSound(kVideos + "app_run.mp4", 44100, 2, &samples, &error))
        << error;
    // The samples of both channels share one vector, so 88200 values make a second and 2.5 s come
    // to about 220500.
    EXPECT_NEAR(static_cast<double>(samples.size()) / (44100 * 2), 2.5, 0.1);
    int loudest = 0;
    for (std::int16_t s : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_GT(loudest, 4000) << "the tone is there";
}

// --- the screen in a window --------------------------------------------------

class VideoWindowTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        DesktopWindowOptions options;
        options.renderDriver = "software";
        options.hidden = true;
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so
        // close() is also reached when the window did not open.
        ASSERT_TRUE(window.open(options)) << window.lastError();
        Director::getInstance()->runWithScene(Scene::create());
    }
    void TearDown() override {
        // The director and its scene go while the window is still open, the reverse of the order
        // in SetUp.
        Director::destroyInstance();
        window.close();
        DesktopTest::TearDown();
    }

    // Takes the event by value, so a caller can change its own copy and push it again. SDL_Event
    // is a union in which key and mouse button events keep windowID at the same place, so setting
    // it through key serves clicks too. SDL_PushEvent returns 1 when the event was queued, 0 when
    // it was filtered out.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        event.key.windowID = SDL_GetWindowID(window.getSdlWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void pressEscape() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = SDLK_ESCAPE;
        push(event);
    }
    void click() {
        SDL_Event event{};
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 100, event.button.y = 100;
        event.type = SDL_MOUSEBUTTONDOWN;
        push(event);
        event.type = SDL_MOUSEBUTTONUP;
        push(event);
    }
    // Time is handed to the window in fixed frames, not read from a clock, so 30 steps are half a
    // second of video on a machine of any speed. Capturing is switched on for getLastFrame().
    void steps(int frames) {
        window.setCaptureFrames(true);
        for (int i = 0; i < frames; ++i)
            window.step(kFrame);
    }

    DesktopWindow window;
};

TEST_F(VideoWindowTest, TheScreenShowsThePictureOverTheGameAndPausingHoldsIt) {
    VideoScreen screen(window.getSdlRenderer());
    // The window is given the address of a local object, so each test takes the overlay off again
    // before the screen goes out of scope.
    window.setOverlay(&screen);
    ASSERT_TRUE(screen.play(kVideos + "app_run.mp4")) << screen.lastError();
    steps(30);
    EXPECT_NEAR(screen.position(), 0.5, 1e-3);
    // A reference to the window's own frame, so it is read before the next steps.
    const PixelImage& frame = window.getLastFrame();
    // 960 x 640: the 480 x 320 picture at twice its size.
    ASSERT_EQ(frame.width, 960);
    EXPECT_TRUE(colorNear(frame.at(5 * 120 + 60, 80), kRed, kColourTolerance));

    screen.pause();
    // The window goes on stepping during the pause; only the video's time must stand still.
    steps(30);
    EXPECT_NEAR(screen.position(), 0.5, 1e-3);
    screen.resume();
    // 200 frames are 3.3 s, more than the two seconds or so left after 0.5 s.
    steps(200);
    EXPECT_EQ(screen.state(), VideoScreen::State::Ended);
    window.setOverlay(nullptr);
}

TEST_F(VideoWindowTest, WhenTheScreenGoesTheGameIsShownWholeAgain) {
    // A patch of the game that moves once the video is gone: a frame that
    // changed only there.
    window.step(kFrame);
    ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
    // The patch sits in the bottom left corner, far from the pixel checked at (660, 80). Redrawing
    // just the part of the game that changed would leave the video's red there.
    ColorLayer* patch = ColorLayer::create(Color4B(0, 200, 0, 255), 20, 20);
    Director::getInstance()->getRunningScene()->addChild(patch);
    VideoScreen screen(window.getSdlRenderer());
    window.setOverlay(&screen);
    ASSERT_TRUE(screen.play(kVideos + "app_run.mp4")) << screen.lastError();
    steps(30);
    ASSERT_TRUE(colorNear(window.getLastFrame().at(5 * 120 + 60, 80), kRed, kColourTolerance));
    // The video is taken away in mid-play, about 0.5 s into its 2.5 s.
    window.setOverlay(nullptr);
    patch->setPosition(Point(2, 0));
    steps(1);
    // No tolerance here: the empty scene is plain black and has not been through a video codec.
    EXPECT_TRUE(colorNear(window.getLastFrame().at(5 * 120 + 60, 80), Color4B(0, 0, 0, 255), 0))
        << "nothing of the video is left";
}

TEST_F(VideoWindowTest, EscapeOrAClickCancelsAtThePositionReached) {
    VideoScreen screen(window.getSdlRenderer());
    window.setOverlay(&screen);
    const std::vector<std::pair<const char*, std::function<void()>>> cancels = {
        {"escape", [this] { pressEscape(); }}, {"click", [this] { click(); }}};
    for (const auto& [name, cancel] : cancels) {
        // The second round reuses the cancelled screen, so play() must start again from zero;
        // otherwise the click would be met at 1.5 s.
        ASSERT_TRUE(screen.play(kVideos + "gamevideo2.mp4")) << name;
        steps(45);
        cancel();
        // The step that handles the event must not add its own time: 45 frames are 0.75 s, and a
        // 46th would give 0.767, outside the tolerance.
        steps(1);
        EXPECT_EQ(screen.state(), VideoScreen::State::Cancelled) << name;
        EXPECT_NEAR(screen.position(), 0.75, 1e-3) << name;
    }
    window.setOverlay(nullptr);
}

// --- the game's videos through the window ----------------------------------------

class CountingDelegate : public VideoPlayerDelegate {
public:
    void videoPlayerPlayFinished() override { ++finished; }
    // A count instead of a flag, so a second report of the same end shows up as 2.
    int finished = 0;
};

class GameVideoWindowTest : public VideoWindowTest {
protected:
    void SetUp() override {
        // Port 9 (discard): the skip report goes nowhere.
        setenv("ORV_SERVER_URL", "http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx", 1);
        VideoWindowTest::SetUp();
        // The sink holds this fixture's pointer, so TearDown resets it before the log vector is
        // destroyed.
        setLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        PlatformBridge::getInstance()->setSide(std::make_unique<DesktopPlatformSide>());
        // Needs the open window, so it comes after the base SetUp.
        video = std::make_unique<WindowVideo>(window);
        player.reset(VideoPlayer::create());
        player->setDelegate(&delegate);
    }
    void TearDown() override {
        // The player and the video go first, while the window they play in is still open; the base
        // TearDown closes it at the end. The log sink is reset after the singletons are gone, so
        // lines they write while going still have a place to land.
        player.reset();
        video.reset();
        HttpClient::destroyInstance();
        GameRequestManager::destroyInstance();
        PlatformBridge::destroyInstance();
        UserManager::purgeUserManager();
        resetLogSink();
        unsetenv("ORV_SERVER_URL");
        VideoWindowTest::TearDown();
    }
    // The cast holds because SetUp installed a DesktopPlatformSide. The bridge owns it, so the
    // pointer ends with the bridge.
    DesktopPlatformSide* side() const {
        return static_cast<DesktopPlatformSide*>(PlatformBridge::getInstance()->getSide());
    }
    void play(const char* name) { player->playNativeVideo(String::create(name), false, false); }

    std::unique_ptr<WindowVideo> video;
    RefPtr<VideoPlayer> player;
    CountingDelegate delegate;
    std::vector<std::string> log;
};

TEST_F(GameVideoWindowTest, AGameVideoPlaysInTheWindowToItsEnd) {
    ASSERT_TRUE(video->isInstalled());
    play("GameVideo/app_run.mp4");
    steps(60);
    EXPECT_TRUE(video->getScreen().isPlaying());
    EXPECT_EQ(delegate.finished, 0);
    // Three seconds in all, past the end at 2.53 s; the finish must be reported once, not again on
    // the steps that follow.
    steps(120);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(player->getIsPlaying());
    EXPECT_NEAR(side()->getVideoPosition(), 38 / 15.0f, 3 * kFrame);
}

TEST_F(GameVideoWindowTest, EscapeCancelsTheGameVideoAndReportsTheSkipWithItsPosition) {
    play("GameVideo/gamevideo0.mp4");
    steps(48);
    pressEscape();
    steps(2);
    EXPECT_EQ(delegate.finished, 1);
    // 48 frames are 0.8 s. The two steps after the key press must not move the position on.
    EXPECT_NEAR(side()->getVideoPosition(), 48 * kFrame, 1e-3);
    EXPECT_EQ(GameRequestManager::shareRequestManager()->getLastRequestTag(), "PostSkipVideo");
}

TEST_F(GameVideoWindowTest, MinimisingPausesTheGameVideo) {
    play("GameVideo/app_run.mp4");
    steps(30);
    // Pause and resume are called directly here; the window itself is not minimised.
    pauseVideoPlay();
    steps(30);
    EXPECT_NEAR(video->getScreen().position(), 0.5, 1e-3);
    EXPECT_TRUE(video->getScreen().isPaused());
    resumeVideoPlay();
    steps(30);
    // 90 frames have passed but 30 of them were paused, so the video stands at 60 / 60 = 1.0 s.
    EXPECT_NEAR(video->getScreen().position(), 1.0, 1e-3);
}

TEST_F(GameVideoWindowTest, AVideoThatCannotBePlayedFinishesAtOnceWithOneLogLine) {
    DesktopTestFolder folder;
    std::ofstream(folder.path() + "broken.mp4") << "not a video";
    const std::string broken = folder.path() + "broken.mp4";
    // One file does not exist, the other exists but holds no video. The path is kept in a named
    // string because the list stores only its character pointer.
    for (const char* name : {"GameVideo/nowhere.mp4", broken.c_str()}) {
        // Log and count start afresh for each name, so the expected 1 is per video and not a
        // running total.
        log.clear();
        delegate.finished = 0;
        play(name);
        steps(1);
        EXPECT_EQ(delegate.finished, 1) << name;
        EXPECT_FALSE(player->getIsPlaying());
        EXPECT_EQ(side()->getVideoPosition(), 0.0f);
        // Other lines may be logged as well; just those with this message are counted, and there
        // must be exactly one.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& line) {
                                    return line.find("无法播放视频") != std::string::npos;
                                }),
                  1)
            << name;
    }
}

}  // namespace
