#pragma once

#include <memory>

class AppDelegate;

// The application object as the Android app runs it: the activity and its GL
// view report their lifecycle through the helper class's natives (on the GL
// thread), and this turns the reports into the application object's three
// entry points.
// Invariants:
// - One application object per process, made and launched on the first
//   surface; a surface made again later (after the GL context was lost) only
//   sets the frame size.
// - Background and foreground alternate: a pause before the launch or while
//   already in the background is ignored, and so is a resume that does not
//   follow a pause (the activity resumes once before its first surface).
// - Frames are drawn only between the launch and the next pause.
// Main (GL) thread only.
class AndroidApplication {
public:
    static AndroidApplication* getInstance();
    // Frees the application object (the process is ending; tests). The next
    // getInstance() starts from nothing launched.
    static void destroyInstance();

    AndroidApplication() = default;
    ~AndroidApplication();
    AndroidApplication(const AndroidApplication&) = delete;
    AndroidApplication& operator=(const AndroidApplication&) = delete;

    // The GL surface is ready at this size in pixels.
    void surfaceReady(int width, int height);
    // One frame, `seconds` after the one before.
    void drawFrame(float seconds);
    void activityPaused();
    void activityResumed();

    bool isLaunched() const { return launched_; }
    bool isInBackground() const { return inBackground_; }
    // Null before the first surface.
    AppDelegate* getApplication() const { return application_.get(); }

private:
    std::unique_ptr<AppDelegate> application_;
    bool launched_ = false;
    bool inBackground_ = false;
};
