// The frame time of a full card table drawn by the desktop renderer: a dealt
// level after its table has slid in, stepped through the director's main
// loop. Two targets: SDL's software renderer off-screen, and a window on the
// display there is (under Xvfb: OpenGL through Mesa's software rasteriser,
// or SDL's software renderer where that is missing). Run it under a display:
//   tests/desktop/with-display.sh build/default/bench/orvane-bench
//       --benchmark_filter=Desktop
#if __has_include("orv/desktop/SdlRenderer.h") && __has_include("CannedTable.h")

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "BenchTable.h"
#include "orv/desktop/DesktopWindow.h"
#include "orv/desktop/OffscreenCanvas.h"
#include "orv/desktop/SdlRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using benchtable::dealFullTable;
using benchtable::tearDown;

void reportFrame(benchmark::State& state, const orv::SdlRenderer* renderer) {
    state.counters["draw_calls"] = static_cast<double>(renderer->drawCallsLastFrame());
    state.SetLabel("960 x 640");
}

void BM_DesktopFrame_FullTable_Offscreen(benchmark::State& state) {
    orv::OffscreenCanvas canvas(960, 640);
    if (!canvas.isValid() || !dealFullTable()) {
        state.SkipWithError("no software canvas or no game");
        tearDown();
        return;
    }
    for (auto _ : state)
        orv::Director::getInstance()->mainLoop(kFrame);
    reportFrame(state, canvas.getRenderer());
    tearDown();
}

void BM_DesktopFrame_FullTable_Window(benchmark::State& state) {
    orv::DesktopWindow window;
    if (!window.open() || !dealFullTable()) {
        state.SkipWithError("no display (run under tests/desktop/with-display.sh)");
        window.close();
        tearDown();
        return;
    }
    // Without a display SDL may open its off-screen driver instead, whose
    // "window" is the software canvas measured above.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
        state.SkipWithError(
            "no display: SDL runs without a window system (run under "
            "tests/desktop/with-display.sh)");
        window.close();
        tearDown();
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.getSdlRenderer(), &info);
    for (auto _ : state) {
        // The cost of a drawn frame: the still table would not be drawn.
        window.redrawNextFrame();
        window.step(kFrame);
    }
    reportFrame(state, window.getRenderer());
    state.SetLabel(std::string("960 x 640, ") + (info.name ? info.name : "?"));
    window.close();
    tearDown();
}

// Ten seconds of play per repetition; the median of five is the figure.
BENCHMARK(BM_DesktopFrame_FullTable_Offscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopFrame_FullTable_Window)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
