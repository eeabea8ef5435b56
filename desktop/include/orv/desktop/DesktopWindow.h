#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "orv/base/Geometry.h"
#include "orv/desktop/PixelImage.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace orv {

class SdlRenderer;
class TextInputHandler;
class WindowOverlay;

struct DesktopWindowOptions {
    std::string title = "Orvane";
    // Window size in screen points.
    int width = 960;
    int height = 640;
    bool resizable = true;
    // Not shown on screen (tests under a virtual display may still want the
    // window to exist).
    bool hidden = false;
    // "software" for SDL's software renderer; empty lets SDL choose.
    std::string renderDriver;
};

// The game in a window: owns the SDL window and its renderer, turns the
// window's events into the engine's input and runs the director's frame
// loop.
// Invariants:
// - While open, the director draws through this window's SdlRenderer and
//   its frame size is the renderer's output size (resizes included).
// - The left mouse button is touch 0: press, drag and release arrive as
//   touchBegan, touchMoved and touchEnded in design coordinates.
// - Escape (or the Android back key SDL reports) is the back key; the Menu
//   key is the menu key.
// - Minimising stops the director's animation and cancels touches (the game
//   going to the background); restoring starts it again.
// - Closing the window (or a quit event) ends run(), and so does the
//   director ending its last scene.
// - A frame whose drawing calls equal those of the last frame shown is
//   neither drawn nor presented; an expose, a resize, a new border colour,
//   a restore or redrawNextFrame() draws the next one whatever it holds.
// - run() paces frames on absolute deadlines and yields once a frame even
//   when late; while the picture is still and the director has nothing due
//   within a frame, it sleeps until input, a posted task or the next timer.
class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False with a message in lastError() when SDL, the window or the
    // renderer cannot start (no display, say).
    bool open(const DesktopWindowOptions& options = DesktopWindowOptions());
    // Detaches the renderer from the director and closes the window.
    void close();
    bool isOpen() const;
    const std::string& lastError() const { return error_; }

    // Runs frames at the director's animation interval until the window
    // closes. The time between frames is measured, so a slow frame moves the
    // game on by what it really took (at most a quarter second; a still
    // spell slept on purpose counts in full).
    void run();
    // One frame as run() does it: handle the waiting events, run
    // mainLoop(dt), show the picture. False once the window should close.
    bool step(float dt);
    // Handles one event; tests push synthetic events through SDL instead.
    void handleEvent(const SDL_Event& event);
    bool isQuitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }
    bool isInBackground() const { return background_; }

    // Called when the window is minimised and restored, after the director
    // has been stopped or started (music, timers and notifications of the
    // game hang here).
    void setBackgroundCallbacks(std::function<void()> enterBackground,
                                std::function<void()> enterForeground);
    // Where typed text goes: by default the edit box or text field the
    // running scene is editing (SceneTextInput). Does not retain the
    // handler; null drops typed text.
    void setTextInputHandler(TextInputHandler* handler) { textInput_ = handler; }

    // Shown over the game and given the input first (a full-screen video).
    // Does not retain the overlay; null removes it. The next frame is drawn
    // whole: nothing of an overlay that went stays on the screen.
    void setOverlay(WindowOverlay* overlay);
    WindowOverlay* getOverlay() const { return overlay_; }

    // The window's size in screen points and its renderer's in pixels.
    Size getWindowSize() const;
    Size getOutputSize() const;
    void resize(int width, int height);
    // The next step() draws and presents even an unchanged frame.
    void redrawNextFrame();
    // Frames presented since open(); an unchanged frame is not, nor one
    // whose changes all lie outside the window.
    std::size_t framesPresented() const { return framesPresented_; }
    // With capturing on, every step() that draws keeps its picture before
    // showing it; an unchanged frame leaves the last picture.
    // Turning it on draws the next frame, so the picture kept is current.
    void setCaptureFrames(bool capture);
    const PixelImage& getLastFrame() const { return lastFrame_; }

    SDL_Window* getSdlWindow() const;
    SDL_Renderer* getSdlRenderer() const;
    SdlRenderer* getRenderer() const;

private:
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    // A window point (screen points, origin top left) in design space.
    Point toDesign(int x, int y) const;
    void updateFrameSize();
    // Shows the frame just drawn: all of it, or only the part a software
    // renderer drew again; nothing when that part lies outside the window.
    void present();
    // Sleeps while the picture is still and nothing is due within a frame;
    // the seconds slept.
    double waitWhileStill(double interval);

    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::string error_;
    bool quitRequested_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool sawScene_ = false;
    bool captureFrames_ = false;
    std::size_t framesPresented_ = 0;
    PixelImage lastFrame_;
    std::unique_ptr<TextInputHandler> sceneTextInput_;
    TextInputHandler* textInput_ = nullptr;
    WindowOverlay* overlay_ = nullptr;
    std::function<void()> onEnterBackground_;
    std::function<void()> onEnterForeground_;
};

}  // namespace orv
