/*
 * Plays a recorded game in a window at its recorded pace and prints how it ended. It sets up the
 * services, audio, design size and frame interval itself, since the normal launch through an
 * AppDelegate does not run here. GameReplay::play then drives the game and calls back for each
 * step, and the callback draws it and waits until it is due.
 */
#include "WindowReplay.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "AppDelegate.h"
#include "DataFolder.h"
#include "DesktopOptions.h"
#include "GameScene/GameReplay.h"
#include "GameServices.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/MixerAudioBackend.h"
#include "orv/director/Director.h"
#include "orv/services/AudioEngine.h"

int playReplayInWindow(const DesktopOptions& options) {
    namespace fs = std::filesystem;
    std::string data = options.dataDirectory;
    if (data.empty())
        data = data_folder::userDataDirectory();
    if (data.empty()) {
        std::fprintf(stderr, "orvane-desktop: no data folder (set HOME or use --data DIR)\n");
        return 1;
    }
    std::error_code ignored;
    fs::create_directories(fs::path(data) / "replay", ignored);
    GameServices::start({(fs::path(data) / "replay").string() + "/", {}});
    orv::addDesktopSearchPaths();
    orv::AudioEngine::getInstance()->setBackend(std::make_unique<orv::MixerAudioBackend>());
    orv::Director* director = orv::Director::getInstance();
    director->setDesignResolutionSize(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight,
                                      orv::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0 / 60);

    GameReplayFile file;
    GameReplay::Outcome outcome;
    // Stands when the file cannot be loaded: no window is opened then, but the report is still
    // printed and the services are shut down.
    int status = 2;
    if (GameReplay::load(options.replayFile, file, outcome.error)) {
        orv::DesktopWindow window;
        orv::DesktopWindowOptions settings;
        settings.width = options.width;
        settings.height = options.height;
        if (options.software)
            settings.renderDriver = "software";
        if (!window.open(settings)) {
            std::fprintf(stderr, "orvane-desktop: %s\n", window.lastError().c_str());
            // This return passes by the shutdown at the end, so the services are ended here.
            GameServices::shutdown();
            return 1;
        }
        // Each recorded step is shown when its time comes, as it was played.
        using Clock = std::chrono::steady_clock;
        Clock::time_point due = Clock::now();
        outcome = GameReplay::play(file, [&window, &due](float seconds) {
            // A false from the window is passed on to the replay as the sign to stop.
            if (!window.step(seconds))
                return false;
            // The deadline moves on by the step's own length and is not counted from the present
            // time, so delays do not add up. Ten steps of 0.05 seconds are due 0.5 seconds after
            // the start, and a step that is already late does not wait at all.
            due +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
            std::this_thread::sleep_until(due);
            return true;
        });
        window.close();
        status = outcome.played && outcome.sameEnd ? 0 : 1;
    }
    std::fputs(GameReplay::describe(file, outcome).c_str(), stdout);
    GameServices::shutdown();
    return outcome.played ? status : 2;
}
