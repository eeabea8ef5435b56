/*
 * Runs the frame loop and ties together the scene stack, scheduler, actions, input and screen
 * scaling. A frame runs posted tasks, steps the scheduler, applies a pending scene change, draws,
 * and then drains the autorelease pool. Scene calls edit the stack and note the next scene, and
 * the switch itself waits for applyNextScene; popping the last scene is the exception and ends
 * everything at once. The stack and runningScene_ hold separate references. Other threads hand
 * work over through postToMainThread, whose queue has its own mutex.
 */
#include "orv/director/Director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "orv/actions/ActionManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/KeypadDelegate.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/input/WheelDelegate.h"
#include "orv/net/HttpClient.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"

namespace orv {

namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance)
        instance = new Director();
    return instance;
}

void Director::destroyInstance() {
    if (!instance)
        return;
    // Its worker posts answers through the director; an answer that outlived
    // this one would reach the scenes ended here from the next director.
    HttpClient::destroyInstance();
    // The instance pointer stays set until the teardown is done, because scene exits and
    // destructors run here may call getInstance(), which would otherwise build a second director.
    instance->end();
    instance->touchDispatcher_->removeAllDelegates();
    AutoreleasePool::getInstance()->clear();
    // Dropped outside the lock: destroying a task's captures may post
    // another task, which takes the lock again.
    std::vector<std::function<void()>> unrun;
    {
        std::lock_guard<std::mutex> lock(instance->taskMutex_);
        unrun.swap(instance->mainThreadTasks_);
    }
    unrun.clear();
    Director* old = instance;
    instance = nullptr;
    delete old;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {
    ActionManager* actions = actionManager_.get();
    // Actions are stepped as a scheduler entry, so pausing the director, which skips the
    // scheduler, stops them too.
    scheduler_->scheduleUpdate(actions, Scheduler::kPrioritySystem, false,
                               [actions](float dt) { actions->update(dt); });
    updateScale();
}

Director::~Director() = default;

// --- screen ------------------------------------------------------------------

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!ORV_CHECK(width > 0 && height > 0, "design resolution must be positive"))
        return;
    designSize_ = Size(width, height);
    policy_ = policy;
    updateScale();
}

void Director::setFrameSize(const Size& pixels) {
    // Positive sizes keep both scale factors above zero, which convertFrameToDesign needs for its
    // divisions.
    if (!ORV_CHECK(pixels.width > 0 && pixels.height > 0, "frame size must be positive"))
        return;
    frameSize_ = pixels;
    updateScale();
}

void Director::updateScale() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    if (policy_ == ResolutionPolicy::ShowAll) {
        // The smaller factor fits the whole design without distortion. A 500x400 design in a
        // 1000x600 frame gives 2 and 1.5, so both become 1.5; other policies keep the two factors
        // apart.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
    }
}

Rect Director::getViewport() const {
    const float width = designSize_.width * scaleX_;
    const float height = designSize_.height * scaleY_;
    // Centers the scaled design: in that example it is 750x600, leaving 125 pixels on the left and
    // right.
    return {(frameSize_.width - width) / 2, (frameSize_.height - height) / 2, width, height};
}

Size Director::getVisibleSize() const {
    return designSize_;
}

Point Director::getVisibleOrigin() const {
    return {};
}

Point Director::convertFrameToDesign(const Point& framePoint) const {
    const Rect viewport = getViewport();
    // Frame y counts down from the top and design y up from the bottom, hence the flip. In the
    // same example frame point (500, 0) becomes (250, 400), the middle of the design's top edge.
    return {(framePoint.x - viewport.origin.x) / scaleX_,
            (frameSize_.height - framePoint.y - viewport.origin.y) / scaleY_};
}

// --- frame loop --------------------------------------------------------------

void Director::mainLoop(float dt) {
    // While stopped, posted tasks stay queued and the pool is not drained.
    if (!animating_)
        return;
    // Tasks run even when paused; only the scheduler step depends on paused_.
    runMainThreadTasks();
    if (!paused_)
        scheduler_->update(dt);
    // Switching after the update and before drawing lets the new scene appear in this same frame.
    if (nextScene_)
        applyNextScene();
    if (renderer_ && runningScene_) {
        renderer_->beginFrame();
        runningScene_->visit(renderer_, AffineTransform::identity());
        renderer_->endFrame();
    }
    // Autoreleased objects live until this point, so anything needed in a later frame must be
    // retained.
    AutoreleasePool::getInstance()->clear();
    totalTime_ += dt;
    ++totalFrames_;
}

void Director::runFor(float seconds, float fps) {
    // Rounds to whole frames, halves upward: 0.25 seconds at 30 fps is 7.5 and runs 8.
    const int frames = static_cast<int>(std::lround(seconds * fps));
    runFrames(frames, fps);
}

void Director::runFrames(int frames, float fps) {
    const float dt = 1.0f / fps;
    for (int i = 0; i < frames; ++i)
        mainLoop(dt);
}

// Tells how long the loop may idle: 0 asks for a frame now, infinity means nothing is due. The
// checks follow mainLoop, so scene changes and tasks count while paused, but actions and timers do
// not.
double Director::secondsUntilWork() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!animating_)
        return kNever;
    if (nextScene_ || pendingMainThreadTasks() > 0)
        return 0;
    if (paused_)
        return kNever;
    if (actionManager_->hasActionsToStep())
        return 0;
    return scheduler_->secondsUntilDue(actionManager_.get());
}

void Director::postToMainThread(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(taskMutex_);
    mainThreadTasks_.push_back(std::move(task));
    // The handler is called with taskMutex_ held, so it must not post a task or ask for the
    // pending count.
    if (wakeForTasks_)
        wakeForTasks_();
}

void Director::setTaskWakeHandler(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(taskMutex_);
    wakeForTasks_ = std::move(wake);
}

std::size_t Director::pendingMainThreadTasks() const {
    std::lock_guard<std::mutex> lock(taskMutex_);
    return mainThreadTasks_.size();
}

void Director::runMainThreadTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(taskMutex_);
        // Tasks run outside the lock and may post more; those wait for the next frame, so a task
        // that reposts itself cannot stall this one.
        tasks.swap(mainThreadTasks_);
    }
    for (auto& task : tasks)
        task();
}

// --- scenes ------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!ORV_CHECK(scene != nullptr, "running a null scene"))
        return;
    // nextScene_ is checked too, because a pushed scene is not running until the next frame
    // applies it.
    if (!ORV_CHECK(runningScene_ == nullptr && nextScene_ == nullptr,
                   "runWithScene while a scene runs; use replaceScene"))
        return;
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!ORV_CHECK(scene != nullptr, "replacing with a null scene"))
        return;
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    // Retained before the old top is released, in case both are the same scene. A replaced scene
    // that is still running stays alive through runningScene_'s own reference.
    scene->retain();
    sceneStack_.back()->release();
    sceneStack_.back() = scene;
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!ORV_CHECK(scene != nullptr, "pushing a null scene"))
        return;
    scene->retain();
    sceneStack_.push_back(scene);
    // nextScene_ holds no reference; it points at the top of the stack, whose reference keeps the
    // scene alive.
    nextScene_ = scene;
}

void Director::popScene() {
    if (!ORV_CHECK(!sceneStack_.empty(), "popping with no scene"))
        return;
    sceneStack_.back()->release();
    sceneStack_.pop_back();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    nextScene_ = sceneStack_.back();
}

void Director::applyNextScene() {
    Scene* next = nextScene_;
    // Cleared before the callbacks below, so a scene change they request is kept for the next
    // frame.
    nextScene_ = nullptr;
    // Changes that cancel out within one frame (a push and a pop) leave the
    // running scene as it is.
    if (next == runningScene_)
        return;
    // This is runningScene_'s reference, taken early because onExit may change the stack and drop
    // the one held there.
    next->retain();
    if (Scene* old = runningScene_) {
        // Cleared before onExit so that a call to end() from there does not exit and release the
        // old scene again.
        runningScene_ = nullptr;
        old->onExit();
        // A scene that waits on the stack keeps its actions and schedules for
        // when it comes back; only a scene that left the stack is cleaned up.
        if (std::find(sceneStack_.begin(), sceneStack_.end(), old) == sceneStack_.end())
            old->cleanup();
        old->release();
    }
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::end() {
    nextScene_ = nullptr;
    if (Scene* old = runningScene_) {
        runningScene_ = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    std::vector<Scene*> stack;
    // A running scene that is also on the stack gets cleanup() a second time below, so cleanup
    // must tolerate repeats. Each release matches one reference, runningScene_'s or the stack's.
    stack.swap(sceneStack_);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
}

// --- keys --------------------------------------------------------------------

void Director::addKeypadDelegate(KeypadDelegate* delegate) {
    if (!delegate)
        return;
    // Keeps a delegate from being listed twice and moves a re-added one to the end, where it
    // receives the keys. The list does not own delegates, so they must be removed before they are
    // destroyed.
    removeKeypadDelegate(delegate);
    keypadDelegates_.push_back(delegate);
}

void Director::removeKeypadDelegate(KeypadDelegate* delegate) {
    keypadDelegates_.erase(std::remove(keypadDelegates_.begin(), keypadDelegates_.end(), delegate),
                           keypadDelegates_.end());
}

void Director::dispatchBackKey() {
    if (!keypadDelegates_.empty())
        keypadDelegates_.back()->keyBackClicked();
}

void Director::dispatchMenuKey() {
    if (!keypadDelegates_.empty())
        keypadDelegates_.back()->keyMenuClicked();
}

void Director::addWheelDelegate(WheelDelegate* delegate) {
    if (!delegate)
        return;
    removeWheelDelegate(delegate);
    wheelDelegates_.push_back(delegate);
}

void Director::removeWheelDelegate(WheelDelegate* delegate) {
    wheelDelegates_.erase(std::remove(wheelDelegates_.begin(), wheelDelegates_.end(), delegate),
                          wheelDelegates_.end());
}

bool Director::dispatchWheel(const Point& at, float notches) {
    // The wheel is a pointer like a touch: what blocks touches blocks it.
    if (!touchDispatcher_->isDispatchEvents())
        return false;
    // A delegate may leave the list while it handles the turn.
    const std::vector<WheelDelegate*> delegates = wheelDelegates_;
    // Newest first, until one reports that it used the turn.
    for (auto it = delegates.rbegin(); it != delegates.rend(); ++it) {
        if ((*it)->wheelScrolled(at, notches))
            return true;
    }
    return false;
}

}  // namespace orv
