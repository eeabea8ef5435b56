#pragma once

struct DesktopOptions;

// `orvane-desktop --replay FILE`: a recorded game played back in the
// window at the pace it was played, frame for frame, its outcome printed
// beside the recorded one. The replay keeps its settings in a folder of its
// own (DATA/replay), so the player's are left alone; no game server is
// needed. Returns 0 when the replay ended as recorded, 1 when it did not or
// the window closed first, 2 when the file was refused.
int playReplayInWindow(const DesktopOptions& options);
