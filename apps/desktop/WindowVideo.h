#pragma once

#include <memory>

#include "orv/desktop/VideoScreen.h"

namespace orv {
class DesktopWindow;
}

// The game's full-screen videos in the desktop window: a VideoScreen shown
// over the game (window overlay) and installed as the video output of the
// platform bridge's desktop side, so that the game's videos really play
// there, with their sound, cancelled by a click or Escape and paused while
// the window is minimised.
// Make it once the window is open and the platform bridge has its side;
// destroy it before the window closes (it comes off the window and the side).
// Invariant: the side's output reaches the screen only while this object
// lives.
class WindowVideo {
public:
    // Does not retain the window: it must outlive this object. A window that
    // is not open gets a screen that decodes without showing.
    explicit WindowVideo(orv::DesktopWindow& window);
    ~WindowVideo();
    WindowVideo(const WindowVideo&) = delete;
    WindowVideo& operator=(const WindowVideo&) = delete;

    orv::VideoScreen& getScreen() { return screen_; }
    // False when the bridge's side is not the desktop side (nothing was
    // installed).
    bool isInstalled() const { return installed_ != nullptr; }

private:
    orv::DesktopWindow& window_;
    orv::VideoScreen screen_;
    const void* installed_ = nullptr;
};
