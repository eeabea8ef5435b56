/*
 * Turns surface, frame, pause and resume reports into calls on one AppDelegate and the Director.
 * The first usable surface launches the game; unless that succeeds, launched_ stays false and
 * frames, pauses and resumes are dropped. After the launch, inBackground_ stops drawing and keeps
 * pause and resume calls paired.
 */
#include "AndroidApplication.h"

#include <algorithm>

#include "AppDelegate.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"

namespace {

AndroidApplication* instance = nullptr;

// A frame after a long stall (a debugger, a slow GL driver) moves the game
// on by this much at most, as the desktop window does.
constexpr float kLongestFrame = 0.25f;

}  // namespace

AndroidApplication* AndroidApplication::getInstance() {
    if (!instance)
        instance = new AndroidApplication();
    return instance;
}

void AndroidApplication::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// Defined here because unique_ptr needs the complete AppDelegate to delete it, and the header only
// declares that class.
AndroidApplication::~AndroidApplication() = default;

void AndroidApplication::surfaceReady(int width, int height) {
    if (width <= 0 || height <= 0) {
        ORV_LOG_ERROR("GL surface of %d x %d ignored", width, height);
        return;
    }
    // Set before the launch, so the size is already known when applicationDidFinishLaunching()
    // runs.
    orv::Director::getInstance()->setFrameSize(
        orv::Size(static_cast<float>(width), static_cast<float>(height)));
    // Tests the object and not launched_, so a failed launch is not tried again on the next
    // surface.
    if (application_)
        return;
    application_ = std::make_unique<AppDelegate>();
    launched_ = application_->applicationDidFinishLaunching();
    if (!launched_)
        ORV_LOG_ERROR("the game did not launch: no first scene");
}

void AndroidApplication::drawFrame(float seconds) {
    if (!launched_ || inBackground_)
        return;
    // A negative time becomes 0, and 0.4 seconds becomes 0.25.
    orv::Director::getInstance()->mainLoop(std::clamp(seconds, 0.0f, kLongestFrame));
}

void AndroidApplication::activityPaused() {
    if (!launched_ || inBackground_)
        return;
    inBackground_ = true;
    application_->applicationDidEnterBackground();
}

void AndroidApplication::activityResumed() {
    if (!launched_ || !inBackground_)
        return;
    inBackground_ = false;
    application_->applicationWillEnterForeground();
}
