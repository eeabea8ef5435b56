#pragma once

#include "GameScene/GameManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/GameLaunchVideoLayer.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/TextureCache.h"
#include "protocol/ProtocolTestSupport.h"

// A shell test: the protocol fixture, with the launch video's next scene a
// plain scene the test can recognise, and the caches the shell fills
// emptied afterwards.
class LaunchTest : public ProtocolTest {
protected:
    static constexpr int kNextSceneTag = 4711;

    void SetUp() override {
        ProtocolTest::SetUp();
        GameLaunchVideoLayer::setNextSceneFactory([this] {
            touchesOnWhenNextSceneMade = director()->getTouchDispatcher()->isDispatchEvents();
            orv::Scene* next = orv::Scene::create();
            next->setTag(kNextSceneTag);
            return next;
        });
    }

    void TearDown() override {
        GameLaunchVideoLayer::setNextSceneFactory(nullptr);
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
        orv::TextureCache::destroyInstance();
        orv::AudioEngine::destroyInstance();
        ProtocolTest::TearDown();
    }

    static orv::Director* director() { return orv::Director::getInstance(); }
    static void runSeconds(float seconds) { director()->runFor(seconds); }
    static bool onNextScene() {
        orv::Scene* running = director()->getRunningScene();
        return running && running->getTag() == kNextSceneTag;
    }
    // The launch layer of the running scene, or null.
    static GameLaunchVideoLayer* launchLayer() {
        orv::Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty())
            return nullptr;
        return dynamic_cast<GameLaunchVideoLayer*>(running->getChildren().front());
    }
    // Runs the launch scene and its first frame (the layer enters the
    // stage).
    static GameLaunchVideoLayer* startLaunchScene() {
        director()->runWithScene(GameLaunchVideoLayer::scene());
        director()->mainLoop(0);
        return launchLayer();
    }

    bool touchesOnWhenNextSceneMade = false;
};
