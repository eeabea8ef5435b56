// orvane-desktop: the game in a window, played with the mouse, from its
// launch video on, against the game server run inside the process.
//
//   orvane-desktop                       the game (960 x 640, resizable)
//   orvane-desktop --level N             ... going into level N after login
//   orvane-desktop --drive --shots DIR   the flow played by itself, one
//                                        picture per scene
//   orvane-desktop --replay FILE         a recorded game played back
//   orvane-desktop --scene showcase      the engine showcase
//   orvane-desktop --screenshot out.png  no window: N frames of a dealt
//       [--frames N] [--seed S]          table (or the showcase) drawn
//       [--tap FRAME:X,Y ...]            off-screen, the last one written
//
// Escape is the back key; closing the window ends the program.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "CannedTable.h"
#include "DesktopOptions.h"
#include "GameServices.h"
#include "ShowcaseLayer.h"
#include "WindowFlow.h"
#include "WindowReplay.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/MixerAudioBackend.h"
#include "orv/desktop/OffscreenCanvas.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"

using namespace orv;

namespace {

// The services for a scene shown without the game's flow: the writable
// folder (downloads) first, then the shipped files, then placeholders.
void startServices() {
    GameServices::start({});
    addDesktopSearchPaths();
    AudioEngine::getInstance()->setBackend(std::make_unique<MixerAudioBackend>());
    Director::getInstance()->setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    Director::getInstance()->setAnimationInterval(1.0 / 60);
}

// The showcase or the dealt table on the stage; the table opens as the
// curtain would open it.
bool runScene(const DesktopOptions& options) {
    Scene* scene =
        options.scene == "table"
            ? CannedTable::createScene(options.level > 0 ? options.level : 1, options.seed)
            : ShowcaseLayer::scene();
    if (!scene)
        return false;
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0);
    if (options.scene == "table")
        CannedTable::start(scene);
    return true;
}

int takeScreenshot(const DesktopOptions& options) {
    OffscreenCanvas canvas(options.width, options.height);
    if (!canvas.isValid()) {
        std::fprintf(stderr, "orvane-desktop: cannot draw off-screen: %s\n", SDL_GetError());
        return 1;
    }
    if (!runScene(options)) {
        std::fprintf(stderr, "orvane-desktop: the table could not be dealt\n");
        return 1;
    }
    Director* director = Director::getInstance();
    for (int frame = 0; frame < options.frames; ++frame) {
        for (const DesktopOptions::Tap& tap : options.taps) {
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

int showShowcase(const DesktopOptions& options) {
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
    runScene(options);
    window.run();
    window.close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "orvane-desktop: %s\n%s", error.c_str(), DesktopOptions::usage());
        return 2;
    }
    int status = 0;
    if (!options.replayFile.empty()) {
        status = playReplayInWindow(options);
    } else if (options.scene == "flow") {
        status = WindowFlow(options).run();
    } else {
        startServices();
        status = options.screenshot.empty() ? showShowcase(options) : takeScreenshot(options);
        GameServices::shutdown();
    }
    SDL_Quit();
    return status;
}
