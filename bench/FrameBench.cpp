#include <benchmark/benchmark.h>

#include "orv/director/Director.h"
#include "orv/scene/Scene.h"

static void BM_EmptyFrame(benchmark::State& state) {
    orv::Director* director = orv::Director::getInstance();
    director->runWithScene(orv::Scene::create());
    for (auto _ : state)
        director->mainLoop(1.0f / 60.0f);
    orv::Director::destroyInstance();
}
BENCHMARK(BM_EmptyFrame);
