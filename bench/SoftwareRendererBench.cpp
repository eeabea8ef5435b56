// The software renderer's frame: a dealt level after its table has slid in,
// drawn on SDL's software renderer off-screen at the window's size and at
// twice it, the way a window without a GPU draws. No display is needed.
//   build/default/bench/orvane-bench --benchmark_filter=SoftwareFrame
#if __has_include("orv/desktop/SdlRenderer.h") && __has_include("CannedTable.h")

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "CannedTable.h"
#include "GameServices.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/desktop/OffscreenCanvas.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "orv/services/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
// The table slides in for 4 seconds before the game starts.
constexpr int kSlideFrames = 6 * 60;

void BM_SoftwareFrame_FullTable(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    orv::OffscreenCanvas canvas(width, height);
    orv::FileUtils::getInstance()->setSearchPaths({});
    orv::addDesktopSearchPaths();
    orv::Scene* scene = canvas.isValid() ? CannedTable::createScene(1, 7) : nullptr;
    if (scene) {
        orv::Director* director = orv::Director::getInstance();
        director->runWithScene(scene);
        director->mainLoop(0);
        CannedTable::start(scene);
        director->runFrames(kSlideFrames);
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            director->mainLoop(kFrame);
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        const double frameMs = elapsed.count() / static_cast<double>(state.iterations());
        // Share of the 16.7 ms frame budget, and the frames a second it allows.
        state.counters["budget_fraction"] = frameMs / kFrameBudgetMs;
        state.counters["fps"] = 1000.0 / frameMs;
        state.counters["draw_calls"] =
            static_cast<double>(canvas.getRenderer()->drawCallsLastFrame());
        state.SetLabel(std::to_string(width) + " x " + std::to_string(height));
    } else {
        state.SkipWithError("no software canvas or no game");
    }
    GameServices::shutdown();
    orv::WallClock::reset();
    orv::random::resetSources();
}

// Five seconds of play per repetition; the median of five is the figure.
BENCHMARK(BM_SoftwareFrame_FullTable)
    ->Args({960, 640})
    ->Args({1920, 1280})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
