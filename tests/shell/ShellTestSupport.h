#pragma once

#include <chrono>
#include <thread>

#include <string>

#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Layer.h"
#include "orv/services/AnimationCache.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "protocol/ProtocolTestSupport.h"

namespace orv {
class Scene;
}

// A touch-enabled layer, placed below what a test watches, that counts the
// touches reaching it. Returns an autoreleased object.
class CountingLayer : public orv::Layer {
public:
    static CountingLayer* create() {
        auto* layer = new CountingLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    bool onTouchBegan(orv::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A protocol test that runs scenes: frames are stepped through the director
// at 60 per second, touches are injected, and answers from a real socket are
// awaited by pumping frames that do not move the game's clock. The test's
// folder is on the search path (for atlases a test writes); the services'
// shutdown takes the scenes and caches before the leak check.
class ShellTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        orv::FileUtils::getInstance()->addSearchPath(folder.path());
    }

    // Writes an atlas of `frames` (10 x 10 each) under `plist`.
    void writeAtlas(const std::string& plist, const std::vector<std::string>& frames) {
        std::string entries;
        for (const std::string& name : frames)
            entries += "<key>" + name +
                       "</key><dict><key>frame</key><string>{{0,0},{10,10}}</string>"
                       "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                       "<key>sourceSize</key><string>{10,10}</string></dict>";
        folder.write(
            plist,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
            "<key>frames</key><dict>" +
                entries +
                "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                "<key>textureFileName</key><string>page.png</string></dict></dict></plist>");
    }

    static orv::Director* director() { return orv::Director::getInstance(); }
    static orv::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }

    // Runs `scene` as the first scene and steps one frame so that it is on
    // the stage.
    static void runScene(orv::Scene* scene) {
        director()->runWithScene(scene);
        director()->mainLoop(0);
    }
    // Steps frames of 1/60 s until `seconds` of game time have passed.
    static void play(float seconds) { director()->runFor(seconds); }

    // Pumps frames of zero length (answers arrive, timers stand still) until
    // `done` holds or `seconds` of wall time have passed; true when it held.
    template <class Done>
    static bool awaitReply(Done done, double seconds = 10.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            director()->mainLoop(0);
            std::this_thread::yield();
        }
        return true;
    }
    // Steps frames of 1/60 s (timers run) until `done` holds or `seconds` of
    // wall time have passed, for work on another thread that the game then
    // waits on in game time; true when it held.
    template <class Done>
    static bool playUntil(Done done, double seconds = 10.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            director()->mainLoop(1.0f / 60);
            std::this_thread::yield();
        }
        return true;
    }
};
