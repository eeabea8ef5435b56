// orvane: a headless session of the game against the game server.
//
//   orvane [--level N] [--treasure T] [--games N] [--server URL] [--data DIR]
//          [--log-requests] [--verbose]
//   orvane --replay FILE [--data DIR]
//
// Without --server the real game server runs inside the process on a free
// loopback port. Without --data the session starts from a fresh data folder
// under the build tree (a new device, a new player); an installed copy keeps
// its player in <user data folder>/headless. Each game played is recorded
// to <data>/client/replays/last.replay; --replay plays such a file back.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "HeadlessReplay.h"
#include "HeadlessSession.h"
#include "orv/services/AppFolders.h"

namespace {

const char* const kUsage =
    "usage: orvane [options]\n"
    "  --level N       first map level to play (default 1); a level not yet\n"
    "                  unlocked gives way to the highest unlocked one\n"
    "  --treasure T    mission treasure of that level (default 1)\n"
    "  --games N       map games to play, each on the level the player stands on\n"
    "                  after the one before (default 1; a new player's two\n"
    "                  tutorial games come first)\n"
    "  --server URL    the game server's endpoint; without it the game server runs\n"
    "                  in this process on a free loopback port\n"
    "  --data DIR      data folder (client settings, embedded server database);\n"
    "                  default: a fresh folder under the build tree, or\n"
    "                  ~/.local/share/orvane/headless for an installed copy\n"
    "  --log-requests  the embedded server logs one line per request\n"
    "  --verbose       the engine's warnings too (missing art and the like)\n"
    "  --replay FILE   play a recorded game back, frame for frame, and compare\n"
    "                  its end with the recorded one (exit 0 same, 1 differs,\n"
    "                  2 refused); every game played is recorded to\n"
    "                  DATA/client/replays/last.replay\n"
    "  --help          this text\n";

bool readCount(const char* text, int low, int& value) {
    char* end = nullptr;
    long number = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || number < low || number > 100000)
        return false;
    value = static_cast<int>(number);
    return true;
}

// From the build tree, a fresh folder for each run (a new device, a new
// player): the one left by the previous run goes first. An installed copy
// keeps its player between runs in the user's data folder instead.
std::string defaultDataDirectory() {
    if (!orv::installedDataFolder().empty())
        return orv::userDataFolder() + "headless";
    std::filesystem::path folder = std::filesystem::path(ORV_PLAY_DATA_DIR);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return folder.string();
}

// A replay runs with settings of its own, next to the session's folder.
std::string replayDataDirectory() {
    if (!orv::installedDataFolder().empty())
        return orv::userDataFolder() + "headless-replay";
    return std::string(ORV_PLAY_DATA_DIR) + "-replay";
}

}  // namespace

int main(int argc, char** argv) {
    HeadlessSession::Options options;
    std::string replayFile;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = true;
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--log-requests") {
            options.logRequests = true;
            continue;
        } else if (option == "--verbose") {
            options.verbose = true;
            continue;
        } else if (!value) {
            ok = false;
        } else if (option == "--level") {
            ok = readCount(value, 1, options.level);
        } else if (option == "--treasure") {
            ok = readCount(value, 1, options.treasure);
        } else if (option == "--games") {
            ok = readCount(value, 0, options.games);
        } else if (option == "--server") {
            options.serverUrl = value;
        } else if (option == "--replay") {
            replayFile = value;
        } else if (option == "--data") {
            options.dataDirectory = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "orvane: bad option %s%s%s\n%s", option.c_str(), value ? " " : "",
                         value ? value : "", kUsage);
            return 2;
        }
        ++i;
    }
    if (!replayFile.empty()) {
        // The session's folder holds the file to replay: it is left alone.
        if (options.dataDirectory.empty())
            options.dataDirectory = replayDataDirectory();
        return playReplayHeadless(replayFile, options.dataDirectory, stdout);
    }
    if (options.dataDirectory.empty())
        options.dataDirectory = defaultDataDirectory();
    HeadlessSession session(options, stdout);
    return session.run();
}
