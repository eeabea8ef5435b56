#pragma once

#include <string>
#include <vector>

#include "orv/base/Geometry.h"

// The command line of orvane-desktop.
struct DesktopOptions {
    struct Tap {
        int frame = 0;
        orv::Point at;
    };

    // "flow" (the game from its launch), "showcase" or "table" (a table
    // dealt from the canned reply, for pictures).
    std::string scene = "flow";
    std::string screenshot;
    int frames = 60;
    int width = 960;
    int height = 640;
    bool software = false;
    std::vector<Tap> taps;
    // The level to go into after login; 0: none.
    int level = 0;
    long seed = 0;
    // The data folder; empty: the user's (XDG), or a fresh one for --drive.
    std::string dataDirectory;
    bool drive = false;
    std::string shotsDirectory;
    // A recorded game to play back in the window.
    std::string replayFile;

    // False on a bad command line (the reason in `error`).
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};
