// What a window costs the machine over five seconds of wall time, as process
// CPU time (getrusage) in percent of one core, beside the baseline of an SDL
// window that only clears and presents at 60 fps. Cases: the table's first
// seconds after the deal (its opening plays), the dealt table nobody touches
// once play has begun, the pause panel over it waiting for a tap, and the
// table frozen (nothing animating). Run it under a display with the
// renderers the window and the baseline pick for themselves (the suite's
// launcher would make both SDL's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" build/default/bench/orvane-bench
//       --benchmark_filter=WindowCpu
// SDL_RENDER_DRIVER=opengl in front keeps both on OpenGL.
#if __has_include("orv/desktop/SdlRenderer.h") && __has_include("CannedTable.h")

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "BenchTable.h"
#include "GameScene/GameManager.h"
#include "orv/desktop/DesktopWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kWallSeconds = 5;
constexpr int kWidth = 960;
constexpr int kHeight = 640;
// The pause panel flies in within this.
constexpr int kPanelFrames = 2 * 60;
// Once the player may act, the start caption, the counters and the clock's
// ring finish within this; then only what idles on the table moves.
constexpr int kOpeningFrames = 3 * 60;
// The game takes the player's input (and the pause button) within this of
// its table sliding in.
constexpr int kLongestStartFrames = 20 * 60;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// False (with the reason) when SDL has no real display to open windows on.
bool onADisplay(benchmark::State& state) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return true;
    state.SkipWithError(
        "no display: SDL runs without a window system (run under "
        "tests/desktop/with-display.sh)");
    return false;
}

void report(benchmark::State& state, double cpu, double wall, double frames) {
    state.counters["cpu_percent"] = 100 * cpu / wall;
    state.counters["presents_per_s"] = frames / wall;
}

// The baseline: a window of the same size that clears and presents at 60 fps
// on absolute deadlines, doing nothing else.
void BM_WindowCpu_Baseline(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                         kHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer || !onADisplay(state)) {
        if (!renderer)
            state.SkipWithError("no window could be opened");
    } else {
        for (auto _ : state) {
            const double cpuStart = processCpuSeconds();
            const auto start = Clock::now();
            const auto end = start + std::chrono::duration<double>(kWallSeconds);
            auto deadline = start;
            int frames = 0;
            while (Clock::now() < end) {
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                }
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderClear(renderer);
                SDL_RenderPresent(renderer);
                ++frames;
                deadline += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(1.0 / 60));
                std::this_thread::sleep_until(deadline);
            }
            const double wall = std::chrono::duration<double>(Clock::now() - start).count();
            report(state, processCpuSeconds() - cpuStart, wall, frames);
        }
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The game's window running its own loop for the wall time; a task posted
// from a timing thread ends it, as a worker's answer would arrive.
enum class Stage { Opening, Table, PausePanel, FrozenTable };

// Steps the dealt table until the player may act. False when that never
// comes.
bool stepUntilPlayable(orv::Director* director) {
    for (int frame = 0; frame < kLongestStartFrames; ++frame) {
        const GameManager* game = GameManager::sharedGameManagerIfAny();
        if (game && game->commonInterfaceIsEnableUserGameLogicHandle())
            return true;
        director->mainLoop(1.0f / 60);
    }
    return false;
}

// Brings the table to the stage measured; the reason when it cannot.
const char* prepare(orv::Director* director, Stage stage) {
    if (stage == Stage::Opening)
        return nullptr;
    if (!stepUntilPlayable(director))
        return "the game never took the player's input";
    director->runFrames(kOpeningFrames);
    if (stage == Stage::PausePanel) {
        GameManager* game = GameManager::sharedGameManagerIfAny();
        game->timeObjectClickPauseMenuCallBack();
        if (!game->getGamePause())
            return "the game did not open its pause panel";
        director->runFrames(kPanelFrames);
    }
    if (stage == Stage::FrozenTable)
        director->pause();
    return nullptr;
}

void runWindow(benchmark::State& state, Stage stage) {
    orv::DesktopWindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    orv::DesktopWindow window;
    orv::Director* director = orv::Director::getInstance();
    const bool opened = window.open(options) && onADisplay(state);
    // The setup's frames are stepped undrawn: the renderer would queue them
    // all for the first present, inside the measured time.
    orv::Renderer* drawing = director->getRenderer();
    director->setRenderer(nullptr);
    const char* unready = !opened || !benchtable::dealFullTable() ? "no display or no game"
                                                                  : prepare(director, stage);
    if (unready) {
        if (!state.error_occurred())
            state.SkipWithError(unready);
        window.close();
        benchtable::tearDown();
        return;
    }
    director->setRenderer(drawing);
    window.step(1.0f / 60);
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const double clockStart = director->getTotalTime();
        const unsigned long framesStart = director->getTotalFrames();
        const std::size_t presentedStart = window.framesPresented();
        const auto start = Clock::now();
        std::thread timing([director, &window] {
            std::this_thread::sleep_for(std::chrono::duration<double>(kWallSeconds));
            director->postToMainThread([&window] { window.requestQuit(); });
        });
        window.run();
        timing.join();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        report(state, processCpuSeconds() - cpuStart, wall,
               static_cast<double>(window.framesPresented() - presentedStart));
        state.counters["steps_per_s"] =
            static_cast<double>(director->getTotalFrames() - framesStart) / wall;
        // The game's clock kept to the wall clock through the still spells.
        state.counters["clock_drift_ms"] = 1000 * (director->getTotalTime() - clockStart - wall);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.getSdlRenderer(), &info);
    state.SetLabel(std::string("960 x 640, ") + (info.name ? info.name : "?"));
    window.close();
    benchtable::tearDown();
}

// The first five seconds after the table slid in: the clock's entrance,
// the start caption, the counters and the line's particles play.
void BM_WindowCpu_TableOpening(benchmark::State& state) {
    runWindow(state, Stage::Opening);
}

// Play has begun and nobody touches the table: the genie idles and the
// clock counts down.
void BM_WindowCpu_StillTable(benchmark::State& state) {
    runWindow(state, Stage::Table);
}

// The panel over the paused game, waiting for a tap.
void BM_WindowCpu_PausePanel(benchmark::State& state) {
    runWindow(state, Stage::PausePanel);
}

// The table with the director paused: nothing animates, the picture is
// still, which is what the window's idle wait is for.
void BM_WindowCpu_FrozenTable(benchmark::State& state) {
    runWindow(state, Stage::FrozenTable);
}

// Five seconds per repetition; the median of three is the figure.
BENCHMARK(BM_WindowCpu_Baseline)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowCpu_TableOpening)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowCpu_StillTable)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowCpu_PausePanel)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowCpu_FrozenTable)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

#endif
