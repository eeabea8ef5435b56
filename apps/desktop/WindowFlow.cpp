/*
 * Runs the whole game in a window and turns the outcome into an exit status. WindowFlow::run
 * brings up the data folder, the embedded server, the game's services and the window, in that
 * order. It then hands control to the window's own loop for a player or to drive for a run that
 * plays itself, and afterwards takes things down again. LevelRequest and drive both reach the game
 * through the shared director, whose running scene and renderer they read or change.
 */
#include "WindowFlow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AppDelegate.h"
#include "DataFolder.h"
#include "EmbeddedGameServer.h"
#include "GameScene/GameReplay.h"
#include "GameServices.h"
#include "MapLevelChoice.h"
#include "SceneFlowDriver.h"
#include "UserManager/SecretServiceCredentialStore.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "WindowVideo.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/MixerAudioBackend.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"
#include "orv/services/AudioEngine.h"

namespace fs = std::filesystem;

namespace {

orv::Director* director() {
    return orv::Director::getInstance();
}

// Goes into the asked-for level the first time the map shows.
class LevelRequest {
public:
    // The scheduler holds a callback with this object's address, so the destructor must take it
    // back. Both test level_ in the same way, so level 0 neither registers nor removes anything.
    explicit LevelRequest(int level) : level_(level) {
        if (level_ > 0)
            director()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) { look(); });
    }
    ~LevelRequest() {
        if (level_ > 0)
            director()->getScheduler()->unscheduleUpdate(this);
    }
    // A copy would unschedule on its own destruction without ever having scheduled itself.
    LevelRequest(const LevelRequest&) = delete;
    LevelRequest& operator=(const LevelRequest&) = delete;

private:
    // Called each frame, and returns without effect until the running scene's first child is the
    // map.
    void look() {
        if (done_)
            return;
        orv::Scene* scene = director()->getRunningScene();
        auto* map = scene && !scene->getChildren().empty()
                        ? dynamic_cast<GameWorldMapScene*>(scene->getChildren().front())
                        : nullptr;
        if (!map)
            return;
        // Set before entering, because the callback stays scheduled and would otherwise ask again
        // whenever the map is seen.
        done_ = true;
        MapLevelChoice::enterFromMap(map, level_, stderr);
    }

    int level_;
    bool done_ = false;
};

// Hands the event straight to the window and not to SDL's queue, so it has been handled by the
// time this returns. The real window id is filled in, as in an event from SDL.
void pushWindowEvent(orv::DesktopWindow& window, Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(window.getSdlWindow());
    window.handleEvent(event);
}

// Presses and releases the left button in the middle of the window, at (480, 320) for 960x640. The
// release reuses the same event, so it keeps the position and the window id.
void clickWindow(orv::DesktopWindow& window) {
    const orv::Size size = window.getWindowSize();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.x = static_cast<int>(size.width / 2);
    event.button.y = static_cast<int>(size.height / 2);
    event.button.windowID = SDL_GetWindowID(window.getSdlWindow());
    window.handleEvent(event);
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    window.handleEvent(event);
}

// The driver in the window: frames are stepped as fast as they are made and
// drawn only when a picture is due, but every picture is the window's own.
int drive(const DesktopOptions& options, orv::DesktopWindow& window, WindowVideo& video,
          AppDelegate& app) {
    if (!options.shotsDirectory.empty()) {
        std::error_code made;
        fs::create_directories(options.shotsDirectory, made);
        if (made) {
            std::fprintf(stderr, "orvane-desktop: cannot make %s: %s\n",
                         options.shotsDirectory.c_str(), made.message().c_str());
            return 1;
        }
    }
    // The director works without a renderer during the drive, which is what keeps undrawn steps
    // fast. The pointer is kept here, to be put back for each picture and after the run.
    orv::Renderer* drawing = director()->getRenderer();
    director()->setRenderer(nullptr);
    SceneFlowDriver::Host host;
    host.step = [&](float dt, bool draw) {
        if (draw) {
            director()->setRenderer(drawing);
            // Capturing is on for the drawn step alone; sceneSettled saves its picture from the
            // window's last frame.
            window.setCaptureFrames(true);
            window.step(dt);
            window.setCaptureFrames(false);
            director()->setRenderer(nullptr);
            return;
        }
        // An undrawn step does not go through window.step, so SDL's events have to be collected
        // here for the window to notice them.
        SDL_Event event;
        while (SDL_PollEvent(&event))
            window.handleEvent(event);
        // Game time stands still while the window is in the background or the director is not
        // animating.
        if (window.isInBackground() || !director()->isAnimating())
            return;
        director()->mainLoop(dt);
        // The video's screen is moved on by the same dt as the game, keeping the two in step
        // however fast the frames are made.
        video.getScreen().advance(dt);
    };
    host.sceneChanged = [](int number, const std::string& scene) {
        std::printf("orvane-desktop: scene %d: %s\n", number, scene.c_str());
        // Shows progress at once even when the output goes to a pipe or a file, where it would
        // otherwise wait in the buffer.
        std::fflush(stdout);
    };
    host.sceneSettled = [&](int number, const std::string& scene) {
        if (options.shotsDirectory.empty())
            return;
        char name[64];
        // Scene 3 named "map" becomes 03-map.png; the two digits keep the files in the order of
        // play when sorted by name.
        std::snprintf(name, sizeof name, "%02d-%s.png", number, scene.c_str());
        const std::string path = (fs::path(options.shotsDirectory) / name).string();
        // A picture that cannot be written is reported, but neither stops the drive nor changes
        // its status.
        if (!window.getLastFrame().savePng(path))
            std::fprintf(stderr, "orvane-desktop: cannot write %s\n", path.c_str());
    };
    host.cancelVideo = [&] {
        // A video playing in the window is ended by a click, as a player would do it. Otherwise
        // the platform side is told to skip, if there is a bridge and its side is the desktop's.
        if (video.getScreen().isPlaying()) {
            clickWindow(window);
        } else if (PlatformBridge* bridge = PlatformBridge::peekInstance()) {
            if (auto* side = dynamic_cast<DesktopPlatformSide*>(bridge->getSide()))
                side->skipVideo();
        }
    };
    host.enterBackground = [&] { pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED); };
    host.enterForeground = [&] { pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED); };

    SceneFlowDriver::Plan plan;
    plan.level = options.level;
    // Two levels: the second one's win opens level 3, whose story video
    // plays on the walk there.
    plan.mapGames = 2;
    plan.propsInFirstMapGame = 1;
    plan.visitChapters = true;
    // A new player's day has no sign-in board once a game has replaced the
    // login's record: the app opens again, as the player's next launch.
    plan.relaunchAtEnd = true;
    plan.visitSocialPanels = true;
    plan.visitStore = true;
    // The host's functions refer to this function's locals and arguments. The driver runs to its
    // end here, so they all outlive their use.
    SceneFlowDriver driver(plan, host, &app);
    const bool done = driver.run();
    // Put back before the result is looked at, so that the director has its renderer again after a
    // dead end too.
    director()->setRenderer(drawing);
    if (!done) {
        std::fprintf(stderr, "orvane-desktop: dead end in the scene %s\n",
                     driver.getDeadEnd().c_str());
        return 1;
    }
    std::printf("orvane-desktop: the flow went through: %zu scenes, %d games\n",
                driver.getScenesPassed().size(), driver.getGamesPlayed());
    return 0;
}

}  // namespace

int WindowFlow::run() {
    std::string data = options_.dataDirectory;
    // True only for --drive without --data. It decides both which folder is used and whether it is
    // deleted at the end, so a folder the user named, or the user's own, is never removed.
    const bool fresh = data.empty() && options_.drive;
    if (data.empty())
        data = fresh ? data_folder::makeFreshDirectory() : data_folder::userDataDirectory();
    if (data.empty()) {
        std::fprintf(stderr, "orvane-desktop: no data folder (set HOME or use --data DIR)\n");
        return 1;
    }
    std::error_code made;
    // Makes the data folder itself too when it is missing. A folder that already exists is not an
    // error.
    fs::create_directories(fs::path(data) / "client", made);
    if (made) {
        std::fprintf(stderr, "orvane-desktop: cannot make the data folder %s: %s\n", data.c_str(),
                     made.message().c_str());
        return 1;
    }
    // The server comes before the game's services because its address goes into the environment
    // first, and that address is asked for only once the start has succeeded.
    EmbeddedGameServer server({(fs::path(data) / "server").string(), 0, false});
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "orvane-desktop: the game server did not start: %s\n", error.c_str());
        return 1;
    }
    // The game reads its endpoint from the deployment settings.
    ::setenv("ORV_SERVER_URL", server.endpointUrl().c_str(), 1);
    GameServices::start({(fs::path(data) / "client").string() + "/", {}});
    // A given seed deals the same cards every run (each game's deal follows
    // from the one before).
    if (options_.seed != 0)
        orv::random::seedArc4random(static_cast<unsigned>(options_.seed));
    // Each game played is recorded, for a bug report to attach.
    GameReplay::setRecording(true);
    // The social token goes to the user's keyring when one runs, else to the
    // file only the user can read.
    if (SecretServiceCredentialStore::isServiceRunning())
        CredentialStore::setInstance(std::make_unique<SecretServiceCredentialStore>());
    orv::addDesktopSearchPaths();
    orv::AudioEngine::getInstance()->setBackend(std::make_unique<orv::MixerAudioBackend>());

    // From here on a failure sets the status and does not return, so that the steps at the end
    // still take everything down.
    int status = 0;
    orv::DesktopWindow window;
    orv::DesktopWindowOptions settings;
    settings.width = options_.width;
    settings.height = options_.height;
    if (options_.software)
        settings.renderDriver = "software";
    if (!window.open(settings)) {
        std::fprintf(stderr, "orvane-desktop: %s\n", window.lastError().c_str());
        status = 1;
    } else {
        // The video and the app live in this block, so both are gone before the window they work
        // with is closed.
        WindowVideo video(window);
        // The game's share button copies its text to the desktop's clipboard.
        if (auto* side =
                dynamic_cast<DesktopPlatformSide*>(PlatformBridge::getInstance()->getSide()))
            side->setClipboardWriter(
                [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
        AppDelegate app;
        window.setBackgroundCallbacks([&app] { app.applicationDidEnterBackground(); },
                                      [&app] { app.applicationWillEnterForeground(); });
        if (!app.applicationDidFinishLaunching()) {
            std::fprintf(stderr, "orvane-desktop: the first scene did not start\n");
            status = 1;
        } else if (options_.drive) {
            status = drive(options_, window, video, app);
        } else {
            // A player answers the carrier payment's stand-in window.
            if (PlatformBridge* bridge = PlatformBridge::peekInstance()) {
                if (auto* side = dynamic_cast<DesktopPlatformSide*>(bridge->getSide()))
                    side->setPaymentWindow(true);
            }
            // Lives only as long as the window's loop, so its callback is unscheduled before the
            // services are shut down.
            LevelRequest request(options_.level);
            window.run();
        }
        // The callbacks refer to app, which is destroyed at the end of this block, so they must be
        // cleared first.
        window.setBackgroundCallbacks(nullptr, nullptr);
    }
    // Taken down roughly in reverse: the services end before the server they talk to.
    window.close();
    GameReplay::setRecording(false);
    GameServices::shutdown();
    server.stop();
    // Removed only after the server has stopped, since its database lies in this folder. A failure
    // to remove it does not change the status.
    if (fresh) {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
    return status;
}
