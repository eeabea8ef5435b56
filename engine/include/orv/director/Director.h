#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "orv/base/Geometry.h"

namespace orv {

class ActionManager;
class KeypadDelegate;
class WheelDelegate;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    // The whole design area is visible, scaled uniformly, with borders.
    ShowAll,
    // Stretched to the frame on both axes.
    ExactFit,
};

// Owns the frame loop and the running scene. mainLoop(dt) is the only loop:
// the desktop app calls it at the frame interval, tests call it with the
// delta they choose.
// Order within one frame: tasks posted to the main thread run, then (unless
// paused) the scheduler with the actions, then a pending scene change, then
// drawing, then the autorelease pool is drained.
class Director {
public:
    static Director* getInstance();
    // Ends the scenes and drops every schedule, action, touch handler and
    // pending task, HTTP answers included (the HTTP client is destroyed
    // first); the next getInstance() starts fresh.
    static void destroyInstance();

    // --- screen ----------------------------------------------------------
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size (480 x 320 by default).
    const Size& getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // The window or screen in pixels; sets the scale from design points.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // Pixels per design point on each axis, and the border in pixels.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    Rect getViewport() const;
    // Converts a window point (pixels, origin top left) to design space.
    Point convertFrameToDesign(const Point& framePoint) const;
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // --- frame loop --------------------------------------------------------
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void mainLoop(float dt);
    // Steps whole frames at `fps` until `seconds` have passed.
    void runFor(float seconds, float fps = 60.0f);
    void runFrames(int frames, float fps = 60.0f);
    // Stopped, mainLoop does nothing (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Paused, the scheduler and the actions stand still; drawing goes on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    // Seconds until a frame could do anything but draw the same picture
    // again: 0 while an action steps, a per-frame update is scheduled, a
    // task or a scene change waits; the next timer's time otherwise;
    // infinity when nothing is due (only input can change the picture).
    // The window sleeps that long when its picture is still.
    double secondsUntilWork() const;

    // Thread-safe: runs the task on the main thread at the start of the next
    // frame.
    void postToMainThread(std::function<void()> task);
    // Called, on the posting thread and under the task lock, after each
    // task posted: the window wakes from its idle wait. It must not post.
    void setTaskWakeHandler(std::function<void()> wake);
    std::size_t pendingMainThreadTasks() const;

    // --- scenes --------------------------------------------------------------
    // Retains the scene.
    void runWithScene(Scene* scene);
    // The change happens in the next frame; the old scene exits and is
    // cleaned up and released.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return runningScene_; }
    // Ends the running scene and every stacked one at once.
    void end();

    // --- keys ------------------------------------------------------------------
    // Does not retain the delegate.
    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);
    // The platform's back and menu keys; the latest delegate answers.
    void dispatchBackKey();
    void dispatchMenuKey();

    // --- the pointer's wheel -----------------------------------------------------
    // Does not retain the delegate.
    void addWheelDelegate(WheelDelegate* delegate);
    void removeWheelDelegate(WheelDelegate* delegate);
    // Offers the turn to the delegates, latest first, until one uses it;
    // nothing while touch dispatch is off. True when one used it.
    bool dispatchWheel(const Point& at, float notches);

    // --- parts -----------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    // Does not retain the renderer; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

private:
    Director();
    ~Director();
    void applyNextScene();
    void runMainThreadTasks();
    void updateScale();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    Renderer* renderer_ = nullptr;

    Size designSize_{480, 320};
    Size frameSize_{480, 320};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1, scaleY_ = 1;
    float contentScaleFactor_ = 1;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> sceneStack_;

    std::vector<KeypadDelegate*> keypadDelegates_;
    std::vector<WheelDelegate*> wheelDelegates_;

    mutable std::mutex taskMutex_;
    std::vector<std::function<void()>> mainThreadTasks_;
    std::function<void()> wakeForTasks_;
};

}  // namespace orv
