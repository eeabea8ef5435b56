#pragma once

#include "DesktopOptions.h"

// The game in the window, from its launch: the game server runs inside the
// process on a loopback port with its database in the data folder, the
// game's services start with their settings there, the launch runs the
// first scene, the window's minimise and restore are the app's background
// and foreground, and the game's videos play in the window. With --level
// the flow goes into that level once the map first shows; with --drive the
// flow driver plays it all through, one picture per scene.
// Invariant: every exchange goes through the game's own request manager to
// the embedded server; nothing is answered on the game's behalf.
class WindowFlow {
public:
    explicit WindowFlow(const DesktopOptions& options) : options_(options) {}

    // The program's exit status: 0 when the window was closed (or the drive
    // went through), 1 when something could not start or the drive met a
    // dead end.
    int run();

private:
    const DesktopOptions& options_;
};
