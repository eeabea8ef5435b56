#pragma once

#include <string>

// Where the desktop platform side plays a video for real: the desktop app
// installs one that shows it in the window (decoded from the file, with its
// sound). Without one the side only counts frames, as headless sessions and
// tests want.
// Invariant: an output reports through its state, polled by the side once a
// frame; it never calls back into the game.
class DesktopVideoOutput {
public:
    enum class State { Idle, Playing, Ended, Cancelled };

    virtual ~DesktopVideoOutput() = default;

    // Starts the file at `fullPath`. False when it cannot be opened or
    // decoded (the output logs nothing; the side does).
    virtual bool start(const std::string& fullPath) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Ends the video without a result.
    virtual void stop() = 0;
    virtual State state() const = 0;
    // Seconds played.
    virtual float position() const = 0;
    // Why the last start() failed.
    virtual std::string lastError() const = 0;
};
