#pragma once

#include <gtest/gtest.h>

#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"
#include "orv/services/EngineServices.h"

// A node of the given size, for menus and controls to show.
// Returns an autoreleased object.
inline orv::Node* box(float width, float height) {
    orv::Node* node = orv::Node::create();
    node->setContentSize(orv::Size(width, height));
    return node;
}

// A stage for engine tests: stage() puts a scene on the director and enters
// it; step() runs frames and counts them. Afterwards the engine's services
// are shut down and the test fails when an object it made outlived them.
class StageTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { baseline_ = orv::Ref::liveObjectCount(); }
    void TearDown() override {
        orv::EngineServices::shutdown();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked";
    }

    // Runs `scene` (a fresh one when null) and steps one frame of `dt`, so
    // the scene has entered; returns it.
    orv::Scene* stage(orv::Scene* scene = nullptr, float dt = kFrame) {
        scene_ = scene ? scene : orv::Scene::create();
        orv::Director::getInstance()->runWithScene(scene_);
        orv::Director::getInstance()->mainLoop(dt);
        return scene_;
    }
    static orv::TouchDispatcher* touches() {
        return orv::Director::getInstance()->getTouchDispatcher();
    }
    // A fresh node on the staged scene. The scene retains it.
    orv::Node* addNode() {
        orv::Node* node = orv::Node::create();
        scene_->addChild(node);
        return node;
    }
    // Steps `frames` frames one by one; frame_ counts them (frames count from
    // 1 after the scene has entered).
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            orv::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // The scene stage() ran.
    orv::Scene* scene_ = nullptr;
    int frame_ = 0;

private:
    long baseline_ = 0;
};
