// The engine's cost of one frame: a tree of 2,000 nodes with 2,000 running
// actions, stepped through the director's main loop with the drawing walk.
#include <benchmark/benchmark.h>

#include <chrono>

#include "orv/actions/ActionManager.h"
#include "orv/actions/Actions.h"
#include "orv/director/Director.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/EngineServices.h"

namespace {

constexpr int kLayers = 40;
constexpr int kSpritesPerLayer = 49;  // 40 layers + 1,960 sprites = 2,000 nodes
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// 40 layers of 49 sprites; every node runs one endless action.
orv::Scene* buildTree() {
    orv::Scene* scene = orv::Scene::create();
    orv::Texture2D* texture = orv::Texture2D::create("card_back.png", orv::Size(55, 83));
    for (int l = 0; l < kLayers; ++l) {
        orv::Layer* layer = orv::Layer::create();
        layer->runAction(orv::RepeatForever::create(orv::Sequence::create(
            {orv::FadeTo::create(0.5f, 128), orv::FadeTo::create(0.5f, 255)})));
        for (int s = 0; s < kSpritesPerLayer; ++s) {
            orv::Sprite* sprite = orv::Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>((s * 37) % 480),
                                static_cast<float>((l * 53 + s) % 320));
            orv::ActionInterval* move = orv::MoveBy::create(0.7f, orv::Point(20, 10));
            sprite->runAction(orv::RepeatForever::create(
                orv::Sequence::create({move, move->reverse(), orv::RotateBy::create(0.3f, 90)})));
            layer->addChild(sprite, s % 5);
        }
        scene->addChild(layer, l);
    }
    return scene;
}

void runFrames(benchmark::State& state, orv::Renderer* renderer) {
    orv::Director* director = orv::Director::getInstance();
    director->runWithScene(buildTree());
    director->setRenderer(renderer);
    director->mainLoop(0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    // Share of the 16.7 ms frame budget that one frame takes.
    state.counters["budget_fraction"] =
        elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetMs;
    state.counters["running_actions"] =
        static_cast<double>(director->getActionManager()->numberOfRunningActions());
    director->setRenderer(nullptr);
    orv::EngineServices::shutdown();
}

// The walk with a renderer that draws nothing: what the engine itself costs.
void BM_Frame2000NodesWalkOnly(benchmark::State& state) {
    orv::Renderer renderer;
    runFrames(state, &renderer);
}

// The same with every draw call recorded.
void BM_Frame2000NodesRecorded(benchmark::State& state) {
    orv::RecordingRenderer renderer;
    runFrames(state, &renderer);
}

}  // namespace

BENCHMARK(BM_Frame2000NodesWalkOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame2000NodesRecorded)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
