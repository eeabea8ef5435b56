// The window on a (virtual) display: sizes, mouse, keys, typing and the
// background, driven by events pushed through SDL's own queue so that they
// travel the path a player's input takes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/desktop/TextInputHandler.h"
#include "orv/input/Touch.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/EditBox.h"

using namespace orv;

namespace {

// Unlike the magenta and green borders and the red patch used below, so one sampled pixel tells
// which of them was drawn there.
const Color4B kSceneColor(30, 120, 200, 255);

// A full-screen layer that keeps what the touches and keys did.
class InputLog : public ColorLayer {
public:
    static InputLog* create() {
        auto* log = new InputLog();
        log->initWithColor(kSceneColor, 480, 320);
        log->setTouchEnabled(true);
        log->setKeypadEnabled(true);
        log->autorelease();
        return log;
    }
    // Returns true to accept the touch, since the tests also expect the later phases of the same
    // touch in the log.
    bool onTouchBegan(Touch* touch) override {
        events.push_back("began " + where(touch));
        return true;
    }
    void onTouchMoved(Touch* touch) override { events.push_back("moved " + where(touch)); }
    void onTouchEnded(Touch* touch) override { events.push_back("ended " + where(touch)); }
    void onTouchCancelled(Touch* touch) override { events.push_back("cancelled " + where(touch)); }
    void keyBackClicked() override { events.push_back("back"); }
    void keyMenuClicked() override { events.push_back("menu"); }

    std::vector<std::string> events;

private:
    // Rounds to whole points, so a tiny float remainder from the window-to-design scaling cannot
    // break the string comparisons.
    static std::string where(const Touch* touch) {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f,%.0f", touch->getLocation().x,
                      touch->getLocation().y);
        return text;
    }
};

// Records typing and deletion in one string, which shows their order as well as their content.
class Typing : public TextInputHandler {
public:
    void insertText(const std::string& utf8) override { text += utf8; }
    void deleteBackward() override { text += "<del>"; }
    std::string text;
};

// Opens a real window with an InputLog as the only child of the running scene. The scene owns the
// log, so the raw pointer is good only until TearDown destroys the Director.
class WindowTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        DesktopWindowOptions options;
        // The software renderer is named outright so that results do not hang on the machine's
        // graphics card, and colours can be compared with a tolerance of 0.
        options.renderDriver = "software";
        // A fatal failure here makes GoogleTest skip the test body but still call TearDown.
        ASSERT_TRUE(window.open(options)) << window.lastError();
        window.getRenderer()->setBorderColor(Color3B(255, 0, 255));
        log = InputLog::create();
        Scene* scene = Scene::create();
        scene->addChild(log);
        Director::getInstance()->runWithScene(scene);
        // One frame passes before the test body starts, so input pushed there meets a scene that
        // has already been stepped.
        window.step(1 / 60.0f);
    }
    void TearDown() override {
        // The Director goes before the window, so anything in the scene that belongs to the
        // renderer is let go while the renderer still exists.
        Director::destroyInstance();
        window.close();
        DesktopTest::TearDown();
    }

    // Takes the event by value, so a test can push the same one again and each copy gets a fresh
    // timestamp. SDL_PushEvent gives 1 only when the event was queued; 0 means a filter dropped
    // it, and a negative result is an error.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        // SDL_Event is a union: motion and button overlap in memory, so only the member that
        // belongs to the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(window.getSdlWindow());
            event.motion.x = x, event.motion.y = y;
            // Motion claims a held left button even after a release. The last motion of the drag
            // test therefore stays out of the log because no press is open, not because of this
            // mask.
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.windowID = SDL_GetWindowID(window.getSdlWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x, event.button.y = y;
        }
        push(event);
    }
    // Sends the press alone, with no key-up after it, so whatever a test expects from a key must
    // happen on the press. Only the key symbol is set; the scancode stays zero.
    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(window.getSdlWindow());
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
        push(event);
    }
    // Queues the notification without touching the real window: a "minimised" window in these
    // tests is one that has been told so.
    void windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window.getSdlWindow());
        event.window.event = what;
        push(event);
    }
    // Steps frames until the window manager has applied a size (a bounded
    // wait for the real display).
    bool resizeTo(int width, int height) {
        window.resize(width, height);
        // The size arrives through events that step() handles, so the loop has to keep stepping
        // and cannot just sleep. 200 rounds of at least 5 ms give the window manager a second or
        // more before the caller's assertion fails.
        for (int i = 0; i < 200; ++i) {
            window.step(1 / 60.0f);
            if (Director::getInstance()->getFrameSize() ==
                Size(static_cast<float>(width), static_cast<float>(height)))
                return true;
            SDL_Delay(5);
        }
        return false;
    }

    DesktopWindow window;
    InputLog* log = nullptr;
};

TEST_F(WindowTest, AResizedWindowKeepsTheDesignAreaAtThreeByTwoWithBorders) {
    struct Case {
        int width, height;
        Rect viewport;
        SDL_Point border;
    };
    // 500 high allows 500 * 3 / 2 = 750 wide, which leaves (1000 - 750) / 2 = 125 on each side,
    // and x = 60 lies in the left band. 600 wide allows 400 high, which leaves 200 above and
    // below, and y = 100 lies in the upper band.
    const Case cases[] = {{1000, 500, Rect(125, 0, 750, 500), {60, 250}},
                          {600, 800, Rect(0, 200, 600, 400), {300, 100}}};
    window.setCaptureFrames(true);
    for (const Case& c : cases) {
        ASSERT_TRUE(resizeTo(c.width, c.height)) << c.width << " x " << c.height;
        const Rect viewport = Director::getInstance()->getViewport();
        EXPECT_EQ(viewport, c.viewport) << c.width << " x " << c.height;
        // resizeTo returns on the step that first reports the size; one more frame is drawn wholly
        // at that size before pixels are read.
        window.step(1 / 60.0f);
        const PixelImage& frame = window.getLastFrame();
        // Fatal, because the sample points below make sense only in a frame of the new width.
        ASSERT_EQ(frame.width, c.width);
        EXPECT_TRUE(colorNear(frame.at(c.border.x, c.border.y), Color4B(255, 0, 255, 255), 0));
        EXPECT_TRUE(colorNear(frame.at(c.width / 2, c.height / 2), kSceneColor, 0));
    }
}

TEST_F(WindowTest, AMouseDragBecomesATouchInDesignCoordinates) {
    // The window opens at two pixels per design point, and y turns over because design coordinates
    // count upwards: 500,300 becomes 500 / 2 = 250 and 320 - 300 / 2 = 170.
    mouse(SDL_MOUSEBUTTONDOWN, 480, 320);
    mouse(SDL_MOUSEMOTION, 500, 300);
    mouse(SDL_MOUSEBUTTONUP, 500, 300);
    // Motion without the button held is no touch.
    mouse(SDL_MOUSEMOTION, 10, 10);
    // All four events wait in the queue, and this single step must handle them in the order they
    // were pushed.
    window.step(1 / 60.0f);
    EXPECT_EQ(log->events,
              (std::vector<std::string>{"began 240,160", "moved 250,170", "ended 250,170"}));

    // Beside the design area in a wide window the touch lies outside it.
    log->events.clear();
    ASSERT_TRUE(resizeTo(1000, 500));
    // The scale is now 500 / 320 = 1.5625 and the viewport starts at x = 125. So 375 / 1.5625 =
    // 240 and 320 - 250 / 1.5625 = 160, while pixel 125,500 is the lower left corner, 0,0.
    mouse(SDL_MOUSEBUTTONDOWN, 125 + 375, 250);
    mouse(SDL_MOUSEBUTTONUP, 125 + 375, 250);
    mouse(SDL_MOUSEBUTTONDOWN, 125, 500);
    mouse(SDL_MOUSEBUTTONUP, 125, 500);
    window.step(1 / 60.0f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"began 240,160", "ended 240,160", "began 0,0",
                                                     "ended 0,0"}));
}

TEST_F(WindowTest, EscapeIsTheBackKeyAndClosingEndsTheLoop) {
    key(SDLK_ESCAPE);
    key(SDLK_MENU);
    // step() returns true while the loop should go on, and neither key may end it: Escape only
    // reaches the scene as the back key.
    EXPECT_TRUE(window.step(1 / 60.0f));
    EXPECT_EQ(log->events, (std::vector<std::string>{"back", "menu"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window.step(1 / 60.0f));
    EXPECT_TRUE(window.isQuitRequested());
    window.run();  // returns at once: the window is closing
}

TEST_F(WindowTest, TheGameEndingItsLastSceneEndsTheLoop) {
    // No SDL event is involved here, so the result of step() alone has to tell the loop that the
    // game is over.
    Director::getInstance()->end();
    EXPECT_FALSE(window.step(1 / 60.0f));
}

TEST_F(WindowTest, MinimisingSendsTheGameToTheBackgroundUntilRestored) {
    int background = 0, foreground = 0;
    window.setBackgroundCallbacks([&] { ++background; }, [&] { ++foreground; });
    // Pressed and not released, so a touch is still open when the window is minimised.
    mouse(SDL_MOUSEBUTTONDOWN, 480, 320);
    window.step(1 / 60.0f);
    const unsigned long frames = Director::getInstance()->getTotalFrames();

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Two steps, so that the checks below also catch a callback that fires on each background step
    // or a frame that slips through on the second.
    window.step(1 / 60.0f);
    window.step(1 / 60.0f);
    EXPECT_TRUE(window.isInBackground());
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames) << "no frames in the background";
    EXPECT_EQ(background, 1);
    EXPECT_EQ(log->events.back(), "cancelled 240,160") << "the held touch is cancelled";

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    window.step(1 / 60.0f);
    EXPECT_FALSE(window.isInBackground());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    // The step that handles the restore also runs a frame; the game does not lose one on its
    // return.
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 1);
    EXPECT_EQ(foreground, 1);
}

TEST_F(WindowTest, AStillPictureIsShownOnceAndEveryChangeOrExposeShowsAgain) {
    window.setCaptureFrames(true);
    // The display's own events (shown, exposed) settle first; a busy display
    // may send one late, so they settle again before every case.
    // The display's own window events are dropped where the test counts, so
    // only the cases' causes show.
    auto dropDisplayEvents = [] {
        // Pumping comes first: it moves what the display has sent into SDL's queue, where the
        // flush can drop it. Without it those events would turn up in the next step and cause an
        // extra presentation. Input events stay queued.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    };
    auto settle = [this, &dropDisplayEvents] {
        // Settled means three steps in a row without a new presentation. The limit of 100 rounds
        // keeps a display that never calms down from hanging the test.
        for (int i = 0; i < 100; ++i) {
            const std::size_t before = window.framesPresented();
            window.step(1 / 60.0f);
            window.step(1 / 60.0f);
            window.step(1 / 60.0f);
            if (window.framesPresented() == before)
                break;
            SDL_Delay(5);
        }
        dropDisplayEvents();
    };
    settle();
    const std::size_t still = window.framesPresented();
    for (int i = 0; i < 5; ++i)
        window.step(1 / 60.0f);
    EXPECT_EQ(window.framesPresented(), still) << "an unchanged frame is not presented";
    EXPECT_TRUE(colorNear(window.getLastFrame().at(480, 320), kSceneColor, 0));

    struct Case {
        const char* name;
        std::function<void()> cause;
        Color4B centre;
    };
    const Color4B red(255, 0, 0, 255);
    // Filled in by the first case and hidden by the second, so the cases depend on their order.
    ColorLayer* patch = nullptr;
    const std::vector<Case> cases = {
        {"a node added",
         [&] {
             // The patch covers 220 to 260 by 140 to 180 in design points. Its middle, 240,160, is
             // window pixel 480,320, where the loop samples.
             patch = ColorLayer::create(red, 40, 40);
             patch->setPosition(Point(220, 140));
             log->addChild(patch);
         },
         red},
        {"a node hidden", [&] { patch->setVisible(false); }, kSceneColor},
        {"exposed", [&] { windowEvent(SDL_WINDOWEVENT_EXPOSED); }, kSceneColor},
        {"restored",
         [&] {
             windowEvent(SDL_WINDOWEVENT_MINIMIZED);
             // This step runs in the background and presents nothing, so the count still rises by
             // exactly one, in the step after the cause.
             window.step(1 / 60.0f);
             windowEvent(SDL_WINDOWEVENT_RESTORED);
         },
         kSceneColor},
        {"asked", [&] { window.redrawNextFrame(); }, kSceneColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settle();
        // Taken after settling, so late display events are not counted as the work of the cause.
        const std::size_t before = window.framesPresented();
        c.cause();
        window.step(1 / 60.0f);
        EXPECT_EQ(window.framesPresented(), before + 1);
        EXPECT_TRUE(colorNear(window.getLastFrame().at(480, 320), c.centre, 0));
        // The cause's own step may have brought in new display events; they must not make the
        // next, unchanged frame look changed.
        dropDisplayEvents();
        window.step(1 / 60.0f);
        EXPECT_EQ(window.framesPresented(), before + 1) << "and then it is still again";
    }

    window.getRenderer()->setBorderColor(Color3B(0, 255, 0));
    // The left border is 125 pixels wide at this size, so the sample at x = 60 shows the new
    // border colour.
    ASSERT_TRUE(resizeTo(1000, 500));
    EXPECT_TRUE(colorNear(window.getLastFrame().at(60, 250), Color4B(0, 255, 0, 255), 0))
        << "a new size and border are drawn";
}

TEST_F(WindowTest, TypedTextReachesTheTextInputHandler) {
    Typing typing;
    window.setTextInputHandler(&typing);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window.getSdlWindow());
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "你好");
    push(text);
    // Backspace and Return travel as key presses, not as text, and must come out as
    // deleteBackward() and a typed "\n".
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    window.step(1 / 60.0f);
    EXPECT_EQ(typing.text, "你好<del>\n");

    // The handler is a local of this test while the window lives until TearDown, so it must be
    // detached before the test returns.
    window.setTextInputHandler(nullptr);
    push(text);
    window.step(1 / 60.0f);
    EXPECT_EQ(typing.text, "你好<del>\n") << "nothing is typed without a handler";
}

}  // namespace

namespace {

// The renderer a window picks for itself (OpenGL where a graphics card
// draws it) draws what the software renderer draws.
class DefaultRendererTest : public DesktopTest {};

TEST_F(DefaultRendererTest, PicturesColoursAndBordersComeOutTheSame) {
    DesktopWindow window;
    ASSERT_TRUE(window.open()) << window.lastError();
    // 960 wide gives a picture 640 high, so bands of (800 - 640) / 2 = 80 pixels lie above and
    // below it; the border sample at y = 20 is in the upper one.
    window.resize(960, 800);
    window.getRenderer()->setBorderColor(Color3B(255, 0, 255));
    window.setCaptureFrames(true);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(kSceneColor));
    Sprite* back = Sprite::createWithSpriteFrameName("card_back.png");
    back->setPosition(Point(240, 160));
    back->setRotation(2);
    scene->addChild(back);
    Director::getInstance()->runWithScene(scene);
    // Running out of rounds is not reported here; the check of the frame's height further down
    // catches a size that never came.
    for (int i = 0; i < 50 && Director::getInstance()->getFrameSize() != Size(960, 800); ++i) {
        window.step(1 / 60.0f);
        SDL_Delay(5);
    }
    // OpenGL drawables take the new size when a frame is shown.
    for (int i = 0; i < 3; ++i)
        window.step(1 / 60.0f);
    const PixelImage& frame = window.getLastFrame();
    ASSERT_EQ(frame.height, 800);
    EXPECT_TRUE(colorNear(frame.at(480, 20), Color4B(255, 0, 255, 255), 0)) << "border";
    EXPECT_TRUE(colorNear(frame.at(100, 400), kSceneColor, 2)) << "the layer";
    // Compares two channels of one pixel rather than an exact colour, which leaves room for
    // renderers that sample a rotated picture slightly differently.
    const Color4B card = frame.at(480 - 30, 400);
    EXPECT_GT(card.b, card.r + 40) << "the card back";
    Director::destroyInstance();
    window.close();
}

}  // namespace

namespace {

TEST_F(WindowTest, TypingReachesTheEditBoxBeingEdited) {
    EditBox* idle = EditBox::create(Size(120, 30));
    EditBox* name = EditBox::create(Size(120, 30));
    // The limit counts characters, not bytes: of five typed, each three bytes in UTF-8, four stay
    // and Backspace leaves three. The second box, never put into editing, shows that typing goes
    // to the edited one alone.
    name->setMaxLength(4);
    log->addChild(idle);
    log->addChild(name);
    name->beginEditing();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = SDL_GetWindowID(window.getSdlWindow());
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "小明同学们");
    push(text);
    key(SDLK_BACKSPACE);
    window.step(1 / 60.0f);
    EXPECT_EQ(name->getText(), "小明同") << "cut at four, then one taken back";
    EXPECT_EQ(idle->getText(), "");
    key(SDLK_RETURN);
    window.step(1 / 60.0f);
    EXPECT_FALSE(name->isEditing()) << "Enter ends the edit as the keyboard's done key";
    // The same text again, now with no edit open, must change neither box nor bring the edit back.
    push(text);
    window.step(1 / 60.0f);
    EXPECT_EQ(name->getText(), "小明同") << "no box is being edited";
}

}  // namespace
