#include "orv/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "PixelCapture.h"
#include "WindowRenderer.h"
#include "orv/desktop/SceneTextInput.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/desktop/TextInputHandler.h"
#include "orv/desktop/WindowOverlay.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/render/ChangedFrameFilter.h"

namespace orv {

namespace {

constexpr int kMouseTouchId = 0;
// A frame that took longer (a debugger stop, a dragged window) moves the
// game on by this much only.
constexpr double kLongestFrame = 0.25;
// A still window looks again this often even when nothing is due, in case
// something outside the director's view changed the picture.
constexpr double kLongestIdleWait = 0.5;

}  // namespace

struct DesktopWindow::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawing;
    // Between the director and `drawing`: a frame like the last one shown is
    // neither drawn nor presented.
    std::unique_ptr<ChangedFrameFilter> frames;
    // What the last drawn frame was drawn for; a change redraws.
    Size drawnOutput;
    Color3B drawnBorder;
    // Set while run() sleeps for input: a task posted from another thread
    // then wakes it.
    std::atomic<bool> waiting{false};
    Uint32 wakeEvent = 0;
    bool videoStarted = false;
};

DesktopWindow::DesktopWindow()
    : parts_(std::make_unique<Parts>()), sceneTextInput_(std::make_unique<SceneTextInput>()) {
    textInput_ = sceneTextInput_.get();
}

DesktopWindow::~DesktopWindow() {
    close();
}

bool DesktopWindow::open(const DesktopWindowOptions& options) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    parts_->videoStarted = true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    parts_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!parts_->window) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    // The design area never becomes smaller than a quarter of itself.
    SDL_SetWindowMinimumSize(parts_->window, 240, 160);
    parts_->renderer = createWindowRenderer(parts_->window, options.renderDriver);
    if (!parts_->renderer) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        close();
        return false;
    }
    parts_->drawing = std::make_unique<SdlRenderer>(parts_->renderer);
    parts_->frames = std::make_unique<ChangedFrameFilter>(parts_->drawing.get());
    Director::getInstance()->setRenderer(parts_->frames.get());
    if (parts_->wakeEvent == 0)
        parts_->wakeEvent = SDL_RegisterEvents(1);
    if (parts_->wakeEvent != static_cast<Uint32>(-1)) {
        Parts* parts = parts_.get();
        Director::getInstance()->setTaskWakeHandler([parts] {
            if (!parts->waiting.load())
                return;
            SDL_Event wake{};
            wake.type = parts->wakeEvent;
            SDL_PushEvent(&wake);
        });
    }
    framesPresented_ = 0;
    updateFrameSize();
    quitRequested_ = false;
    sawScene_ = false;
    background_ = false;
    mouseDown_ = false;
    SDL_StartTextInput();
    return true;
}

void DesktopWindow::close() {
    if (parts_->drawing) {
        Director* director = Director::getInstance();
        if (director->getRenderer() == parts_->frames.get())
            director->setRenderer(nullptr);
        director->setTaskWakeHandler(nullptr);
        parts_->frames.reset();
        parts_->drawing.reset();
    }
    if (parts_->renderer) {
        SDL_DestroyRenderer(parts_->renderer);
        parts_->renderer = nullptr;
    }
    if (parts_->window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(parts_->window);
        parts_->window = nullptr;
    }
    if (parts_->videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        parts_->videoStarted = false;
    }
}

bool DesktopWindow::isOpen() const {
    return parts_->window != nullptr;
}

void DesktopWindow::setBackgroundCallbacks(std::function<void()> enterBackground,
                                           std::function<void()> enterForeground) {
    onEnterBackground_ = std::move(enterBackground);
    onEnterForeground_ = std::move(enterForeground);
}

// --- the frame loop ----------------------------------------------------------------

void DesktopWindow::run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Frames are due at whole intervals from here, so the rate holds on
    // average whatever each sleep's error.
    auto deadline = last;
    while (isOpen() && !quitRequested_) {
        if (background_) {
            // Nothing to draw while minimised: sleep until the window
            // comes back.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, 100))
                handleEvent(event);
            last = Clock::now();
            continue;
        }
        const double interval = Director::getInstance()->getAnimationInterval();
        const double waited = waitWhileStill(interval);
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // Time slept on purpose counts in full: the clock and the timers
        // keep their pace across a still spell.
        const double longest = waited + kLongestFrame;
        if (!step(static_cast<float>(std::min(elapsed, longest))))
            break;
        deadline +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        if (deadline > Clock::now()) {
            std::this_thread::sleep_until(deadline);
        } else {
            // Late (a long frame or a still spell): start the count again
            // from now rather than rush to catch up, and let others run.
            deadline = Clock::now();
            std::this_thread::yield();
        }
    }
}

double DesktopWindow::waitWhileStill(double interval) {
    if (overlay_ || framesPresented_ == 0 || !parts_->frames || parts_->frames->lastFrameDrawn())
        return 0;
    // Waiting is flagged before the director is asked, so a task posted
    // after it answered wakes the wait.
    parts_->waiting.store(true);
    const double due = std::min(Director::getInstance()->secondsUntilWork(), kLongestIdleWait);
    double waited = 0;
    if (due > interval) {
        const auto start = std::chrono::steady_clock::now();
        SDL_Event event;
        // Rounded up: waking before the timer is due would only wait again.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(due * 1000))))
            handleEvent(event);
        waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    parts_->waiting.store(false);
    return waited;
}

bool DesktopWindow::step(float dt) {
    if (!isOpen())
        return false;
    SDL_Event event;
    while (!quitRequested_ && SDL_PollEvent(&event))
        handleEvent(event);
    if (quitRequested_)
        return false;
    Director* director = Director::getInstance();
    if (!background_ && director->isAnimating()) {
        ChangedFrameFilter& frames = *parts_->frames;
        const Size output = getOutputSize();
        const Color3B& border = parts_->drawing->getBorderColor();
        // An overlay draws over the scene's picture, so the scene is drawn
        // under each of its frames; a new size or border needs a new picture.
        if (overlay_ || output != parts_->drawnOutput || !(border == parts_->drawnBorder))
            frames.invalidate();
        const std::size_t drawnBefore = frames.framesDrawn();
        director->mainLoop(dt);
        const bool drew = frames.framesDrawn() != drawnBefore;
        // The game ended its last scene (the director's end()): nothing is
        // left to show.
        if (director->getRunningScene())
            sawScene_ = true;
        else if (sawScene_)
            quitRequested_ = true;
        if (overlay_)
            overlay_->overlayDrawFrame(parts_->renderer, dt);
        if (drew || overlay_) {
            parts_->drawnOutput = output;
            parts_->drawnBorder = border;
            present();
        }
    }
    return !quitRequested_;
}

void DesktopWindow::present() {
    const Rect part = parts_->drawing->lastFramePixels();
    const bool whole = overlay_ || part.size == getOutputSize();
    // What changed lay outside the window: the picture is as it was.
    if (!whole && (part.size.width <= 0 || part.size.height <= 0))
        return;
    // A frame not drawn keeps the picture already captured.
    if (captureFrames_)
        lastFrame_ = capturePixels(parts_->renderer);
    if (whole) {
        SDL_RenderPresent(parts_->renderer);
    } else {
        // Only a software renderer draws a part, into the window's surface,
        // which keeps the rest: that part alone goes to the screen.
        const SDL_Rect rect{static_cast<int>(part.origin.x), static_cast<int>(part.origin.y),
                            static_cast<int>(part.size.width), static_cast<int>(part.size.height)};
        SDL_RenderFlush(parts_->renderer);
        SDL_UpdateWindowSurfaceRects(parts_->window, &rect, 1);
    }
    ++framesPresented_;
}

// --- events ------------------------------------------------------------------------

void DesktopWindow::handleEvent(const SDL_Event& event) {
    // Leaving, minimising and resizing stay the window's own.
    if (overlay_ && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT &&
        overlay_->overlayHandleEvent(event))
        return;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !background_ && !mouseDown_) {
                mouseDown_ = true;
                touches->touchBegan(kMouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                touches->touchMoved(kMouseTouchId, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                touches->touchEnded(kMouseTouchId, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!background_ && event.wheel.y != 0) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // Natural scrolling reports the turn the other way round.
                const float notches = static_cast<float>(
                    event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                    : event.wheel.y);
                Director::getInstance()->dispatchWheel(toDesign(x, y), notches);
            }
            break;
        case SDL_KEYDOWN:
            handleKey(event);
            break;
        case SDL_TEXTINPUT:
            if (textInput_)
                textInput_->insertText(event.text.text);
            break;
        default:
            break;
    }
}

void DesktopWindow::handleKey(const SDL_Event& event) {
    Director* director = Director::getInstance();
    switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!event.key.repeat)
                director->dispatchBackKey();
            break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            if (!event.key.repeat)
                director->dispatchMenuKey();
            break;
        case SDLK_BACKSPACE:
            if (textInput_)
                textInput_->deleteBackward();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (textInput_)
                textInput_->insertText("\n");
            break;
        default:
            break;
    }
}

void DesktopWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateFrameSize();
            redrawNextFrame();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The system lost what the window showed.
            redrawNextFrame();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (background_)
                enterForeground();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            break;
        default:
            break;
    }
}

void DesktopWindow::enterBackground() {
    if (background_)
        return;
    background_ = true;
    Director* director = Director::getInstance();
    mouseDown_ = false;
    director->getTouchDispatcher()->cancelAllTouches();
    director->stopAnimation();
    if (onEnterBackground_)
        onEnterBackground_();
}

void DesktopWindow::enterForeground() {
    if (!background_)
        return;
    background_ = false;
    Director::getInstance()->startAnimation();
    updateFrameSize();
    redrawNextFrame();
    if (onEnterForeground_)
        onEnterForeground_();
}

// --- sizes and coordinates -----------------------------------------------------------

Size DesktopWindow::getWindowSize() const {
    int w = 0, h = 0;
    if (parts_->window)
        SDL_GetWindowSize(parts_->window, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size DesktopWindow::getOutputSize() const {
    int w = 0, h = 0;
    if (parts_->renderer)
        SDL_GetRendererOutputSize(parts_->renderer, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void DesktopWindow::resize(int width, int height) {
    if (!parts_->window)
        return;
    SDL_SetWindowSize(parts_->window, width, height);
    updateFrameSize();
}

void DesktopWindow::updateFrameSize() {
    const Size output = getOutputSize();
    if (output.width > 0 && output.height > 0)
        Director::getInstance()->setFrameSize(output);
}

Point DesktopWindow::toDesign(int x, int y) const {
    // Mouse positions come in screen points; on a high-density screen the
    // renderer has more pixels than that.
    const Size window = getWindowSize();
    const Size output = getOutputSize();
    const float sx = window.width > 0 ? output.width / window.width : 1;
    const float sy = window.height > 0 ? output.height / window.height : 1;
    return Director::getInstance()->convertFrameToDesign(Point(x * sx, y * sy));
}

void DesktopWindow::setCaptureFrames(bool capture) {
    if (capture && !captureFrames_)
        redrawNextFrame();
    captureFrames_ = capture;
}

void DesktopWindow::setOverlay(WindowOverlay* overlay) {
    overlay_ = overlay;
    redrawNextFrame();
}

void DesktopWindow::redrawNextFrame() {
    if (parts_->frames)
        parts_->frames->invalidate();
}

SDL_Window* DesktopWindow::getSdlWindow() const {
    return parts_->window;
}

SDL_Renderer* DesktopWindow::getSdlRenderer() const {
    return parts_->renderer;
}

SdlRenderer* DesktopWindow::getRenderer() const {
    return parts_->drawing.get();
}

}  // namespace orv
