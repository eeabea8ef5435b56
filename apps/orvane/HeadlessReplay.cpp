/*
 * Brings up the game's services on a data folder, loads one recorded game, plays it, prints the
 * outcome and turns it into an exit code. Services and log level are put back before the result is
 * returned.
 */
#include "HeadlessReplay.h"

#include <filesystem>
#include <system_error>

#include "AppDelegate.h"
#include "GameScene/GameReplay.h"
#include "GameServices.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/services/AppFolders.h"

int playReplayHeadless(const std::string& path, const std::string& dataDirectory, std::FILE* out) {
    namespace fs = std::filesystem;
    const orv::LogLevel previous = orv::getLogLevel();
    orv::setLogLevel(orv::LogLevel::Error);
    std::error_code ignored;
    // With an error code passed in, a folder that cannot be made does not throw, and the replay
    // goes on.
    fs::create_directories(fs::path(dataDirectory) / "client", ignored);
    GameServices::Options services;
    services.writablePath = (fs::path(dataDirectory) / "client").string() + "/";
    services.searchPaths = {orv::installedOrBuildPath("Resources", ORV_RESOURCES_DIR)};
    GameServices::start(services);
    orv::Director::getInstance()->setDesignResolutionSize(
        AppDelegate::kDesignWidth, AppDelegate::kDesignHeight, orv::ResolutionPolicy::ShowAll);

    GameReplayFile file;
    GameReplay::Outcome outcome;
    // A failed load skips play and leaves its reason in outcome.error, so describe is called
    // either way.
    if (GameReplay::load(path, file, outcome.error))
        outcome = GameReplay::play(file);
    std::fputs(GameReplay::describe(file, outcome).c_str(), out);
    std::fflush(out);
    GameServices::shutdown();
    orv::setLogLevel(previous);
    if (!outcome.played)
        return 2;
    return outcome.sameEnd ? 0 : 1;
}
