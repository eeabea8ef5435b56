// orvane-desktop: the game in a window, played with the mouse.
//
//   orvane-desktop                         a window (960 x 640, resizable)
//   orvane-desktop --screenshot out.png    no window: N frames off-screen,
//       [--frames N] [--size WxH]          then the last one as a PNG
//       [--tap FRAME:X,Y ...]              a tap at a design point before
//                                          that frame (scripted pictures)
//   orvane-desktop --software              SDL's software renderer
//   orvane-desktop --scene showcase        the engine showcase instead of
//                                          a game
//   orvane-desktop --level N --seed S      the level to play, and a seed
//                                          that repeats its deal
//
// Escape is the back key; closing the window ends the program.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LocalGame.h"
#include "ShowcaseLayer.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/MixerAudioBackend.h"
#include "orv/desktop/OffscreenCanvas.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"

using namespace orv;

namespace {

struct Tap {
    int frame = 0;
    Point at;
};

struct Options {
    std::vector<Tap> taps;
    std::string screenshot;
    int frames = 60;
    int width = 960;
    int height = 640;
    bool software = false;
    std::string scene = "game";
    int level = 1;
    long seed = 0;
};

bool parseSize(const char* text, int* width, int* height) {
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width >= 48 && *height >= 32 &&
           *width <= 8192 && *height <= 8192;
}

bool parseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--screenshot" && hasValue) {
            options->screenshot = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            options->frames = std::atoi(argv[++i]);
            if (options->frames < 1 || options->frames > 100000)
                return false;
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(argv[++i], &options->width, &options->height))
                return false;
        } else if (arg == "--scene" && hasValue) {
            options->scene = argv[++i];
        } else if (arg == "--level" && hasValue) {
            options->level = std::atoi(argv[++i]);
            if (options->level < 1)
                return false;
        } else if (arg == "--seed" && hasValue) {
            options->seed = std::atol(argv[++i]);
        } else if (arg == "--tap" && hasValue) {
            Tap tap;
            if (std::sscanf(argv[++i], "%d:%f,%f", &tap.frame, &tap.at.x, &tap.at.y) != 3 ||
                tap.frame < 0)
                return false;
            options->taps.push_back(tap);
        } else if (arg == "--software") {
            options->software = true;
        } else {
            return false;
        }
    }
    return true;
}

Scene* firstScene(const Options& options) {
    if (options.scene == "game") {
        if (Scene* game = createLocalGameScene(options.level, options.seed))
            return game;
        std::fprintf(stderr, "orvane-desktop: the game is not built in; the showcase opens\n");
    }
    return ShowcaseLayer::scene();
}

// The scene on the stage; a game's table opens as the curtain would open it.
void runScene(const Options& options, Scene* scene) {
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0);
    if (options.scene == "game")
        startLocalGame(scene);
}

void startEngine() {
    FileUtils* files = FileUtils::getInstance();
    // Downloaded resources first, then the shipped files, then placeholders.
    files->addSearchPath(files->getWritablePath());
    addDesktopSearchPaths();
    AudioEngine::getInstance()->setBackend(std::make_unique<MixerAudioBackend>());
    Director::getInstance()->setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    Director::getInstance()->setAnimationInterval(1.0 / 60);
}

void stopEngine() {
    endLocalGame();
}

int takeScreenshot(const Options& options, Scene* scene) {
    OffscreenCanvas canvas(options.width, options.height);
    if (!canvas.isValid()) {
        std::fprintf(stderr, "orvane-desktop: cannot draw off-screen: %s\n", SDL_GetError());
        return 1;
    }
    runScene(options, scene);
    Director* director = Director::getInstance();
    for (int frame = 0; frame < options.frames; ++frame) {
        for (const Tap& tap : options.taps) {
            if (tap.frame == frame)
                director->getTouchDispatcher()->injectTap(tap.at);
        }
        director->mainLoop(1.0f / 60);
    }
    if (!canvas.savePng(options.screenshot)) {
        std::fprintf(stderr, "orvane-desktop: cannot write %s\n", options.screenshot.c_str());
        return 1;
    }
    std::printf("orvane-desktop: %d frames, %s written\n", options.frames,
                options.screenshot.c_str());
    return 0;
}

int play(const Options& options, Scene* scene) {
    DesktopWindow window;
    DesktopWindowOptions settings;
    settings.width = options.width;
    settings.height = options.height;
    if (options.software)
        settings.renderDriver = "software";
    if (!window.open(settings)) {
        std::fprintf(stderr, "orvane-desktop: %s\n", window.lastError().c_str());
        return 1;
    }
    window.setBackgroundCallbacks([] { AudioEngine::getInstance()->pauseBackgroundMusic(); },
                                  [] { AudioEngine::getInstance()->resumeBackgroundMusic(); });
    runScene(options, scene);
    window.run();
    window.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: orvane-desktop [--screenshot FILE.png [--frames N]] [--size WxH] "
                     "[--software] [--scene game|showcase] [--level N] [--seed S]\n");
        return 2;
    }
    startEngine();
    if (options.scene != "game" && options.scene != "showcase") {
        std::fprintf(stderr, "orvane-desktop: no scene called %s\n", options.scene.c_str());
        return 2;
    }
    Scene* scene = firstScene(options);
    const int status =
        options.screenshot.empty() ? play(options, scene) : takeScreenshot(options, scene);
    stopEngine();
    SDL_Quit();
    return status;
}
