/*
 * Turns the command line into a filled DesktopOptions, or into a one-line reason for refusing it.
 * parse walks the arguments once, checks values with readInt, parseSize or a scan, and stops at
 * the first bad one. Only after that walk does it check the options against each other, so their
 * order on the command line does not matter. Fields are written as they are read, so after a false
 * return the struct may be partly filled.
 */
#include "DesktopOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Accepts a whole decimal number from low to high, both included, and writes value only on
// success. Text with no digits leaves end at text, and "12x" leaves it at the x; both are refused.
bool readInt(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (!end || end == text || *end != '\0' || number < low || number > high)
        return false;
    value = number;
    return true;
}

// Both numbers are written before the range is checked, so a refused size leaves them changed:
// "40x640" stores 40 and 640, then fails because 40 is below 48.
bool parseSize(const char* text, int* width, int* height) {
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width >= 48 && *height >= 32 &&
           *width <= 8192 && *height <= 8192;
}

}  // namespace

const char* DesktopOptions::usage() {
    return "usage: orvane-desktop [options]\n"
           "  --level N            go into level N after login (the highest unlocked\n"
           "                       level when N is not unlocked)\n"
           "  --data DIR           data folder (settings, the game server's database);\n"
           "                       default: $XDG_DATA_HOME/orvane or ~/.local/share/orvane\n"
           "  --drive              play the whole flow by itself (a fresh data folder\n"
           "                       unless --data is given)\n"
           "  --shots DIR          with --drive: one PNG per scene passed, NN-scene.png\n"
           "  --seed S             the game's random sources start from S, so the same\n"
           "                       cards are dealt every run\n"
           "  --size WxH           window or picture size (960x640)\n"
           "  --software           SDL's software renderer\n"
           "  --scene showcase     the engine showcase instead of the game\n"
           "  --replay FILE        play a recorded game back in the window, frame for\n"
           "                       frame (each game played is recorded to DATA/replays/\n"
           "                       last.replay); exit 0 when it ends as recorded\n"
           "  --screenshot FILE    no window: draw --frames N (60) frames of a table\n"
           "                       dealt on this machine (--seed S, --tap FRAME:X,Y)\n"
           "                       or of the showcase, and write the last as a PNG\n";
}

bool DesktopOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null for the last argument. The two flags are tested before the branch for a missing
        // value, so --drive may stand last while --size in that place is refused.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        bool ok = true;
        bool takesValue = true;
        if (arg == "--software") {
            software = true;
            takesValue = false;
        } else if (arg == "--drive") {
            drive = true;
            takesValue = false;
        } else if (!value) {
            ok = false;
        } else if (arg == "--screenshot") {
            screenshot = value;
        } else if (arg == "--frames") {
            ok = readInt(value, 1, 100000, number);
            // After a failed readInt number is still 0 and is stored here, but the check of ok
            // below then ends the parse.
            frames = static_cast<int>(number);
        } else if (arg == "--size") {
            ok = parseSize(value, &width, &height);
        } else if (arg == "--scene") {
            scene = value;
            ok = scene == "flow" || scene == "showcase" || scene == "table";
        } else if (arg == "--level") {
            // The lowest level taken is 1, so a level of 0 can only mean that none was asked for.
            ok = readInt(value, 1, 100000, number);
            level = static_cast<int>(number);
        } else if (arg == "--seed") {
            // Zero is accepted, but it is also the default, so --seed 0 acts like no seed at all.
            ok = readInt(value, 0, 2147483647, seed);
        } else if (arg == "--tap") {
            // "30:120,80" is a tap in frame 30 at the point (120, 80). Unlike the other options,
            // where the last one given wins, each --tap adds to the list.
            Tap tap;
            ok = std::sscanf(value, "%d:%f,%f", &tap.frame, &tap.at.x, &tap.at.y) == 3 &&
                 tap.frame >= 0;
            taps.push_back(tap);
        } else if (arg == "--data") {
            dataDirectory = value;
        } else if (arg == "--replay") {
            replayFile = value;
        } else if (arg == "--shots") {
            shotsDirectory = value;
        } else {
            ok = false;
        }
        if (!ok) {
            // The value is named too when there is one, as in "bad option --size 10x10"; a flag or
            // a last argument is named alone.
            error = "bad option " + arg + (takesValue && value ? std::string(" ") + value : "");
            return false;
        }
        // Steps over the value so that it is not read as an option itself.
        if (takesValue)
            ++i;
    }
    // Pictures off-screen are of a dealt table unless the showcase is asked
    // for; the flow needs the window.
    if (!screenshot.empty() && scene == "flow")
        scene = "table";
    // The switch from flow to table above needs a screenshot, so a table without one can only come
    // from an explicit --scene table.
    if (screenshot.empty() && scene == "table") {
        error = "--scene table is for --screenshot only; the window plays the game's flow";
        return false;
    }
    if (!replayFile.empty() && (drive || scene != "flow" || !screenshot.empty())) {
        error = "--replay plays a recorded game in the window, on its own";
        return false;
    }
    if (drive && (scene != "flow" || !screenshot.empty())) {
        error = "--drive plays the game's flow in the window";
        return false;
    }
    return true;
}
