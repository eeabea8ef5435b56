// The genie's planner over the recorded states of real games (every level's
// deals, every stage of play; bench/CMakeLists.txt records them into the
// build), one run per move cap: the per-plan times of the planner and, in
// the same run, of the planner as it was before its search was bounded, and
// the share of states on which the two plans agree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"
#include "ReferenceAutomatorPlanner.h"
#include "Solver/PlannerStateSet.h"

namespace {

// The recorded set is read once, on the first call, and shared by the runs for every move cap, so
// the file never counts towards a plan's time. An empty result means that no usable set was read;
// callers have to test for it.
const std::vector<AutomatorTable>& recordedStates() {
    static const std::vector<AutomatorTable> states = [] {
        std::vector<AutomatorTable> read;
        std::ifstream file(ORV_PLANNER_STATES_FILE, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // Clearing on failure keeps a partly read set from being measured as if it were whole.
        if (!plannerstates::unpack(bytes.str(), read))
            read.clear();
        return read;
    }();
    return states;
}

double percentile(std::vector<double>& sorted, double share) {
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Sorts the caller's vector in place, so afterwards a time can no longer be matched to its table
// by index. The prefix keeps the two planners' counters apart, as in p50_us and today_p50_us.
void report(benchmark::State& state, const char* prefix, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    const std::string p(prefix);
    state.counters[p + "p50_us"] = percentile(micros, 0.5);
    state.counters[p + "p99_us"] = percentile(micros, 0.99);
    state.counters[p + "p999_us"] = percentile(micros, 0.999);
    state.counters[p + "max_us"] = micros.back();
}

// A template, so that both planner classes go through the same timing code. The plan is handed
// back through the last parameter for the caller to compare.
template <typename Planner>
double timedPlan(Planner& planner, const AutomatorTable& table, int moves,
                 std::vector<AutomatorMove>& plan) {
    const auto start = std::chrono::steady_clock::now();
    plan = planner.plan(table, moves);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void BM_PlannerRecordedSet(benchmark::State& state) {
    const std::vector<AutomatorTable>& states = recordedStates();
    // The maxima and percentiles below need at least one time, and the identical share divides by
    // the number of states.
    if (states.empty()) {
        state.SkipWithError("no recorded states at " ORV_PLANNER_STATES_FILE);
        return;
    }
    const int moves = static_cast<int>(state.range(0));
    AutomatorPlanner planner;
    ReferenceAutomatorPlanner reference;
    std::vector<double> times, referenceTimes;
    std::size_t identical = 0;
    for (auto _ : state) {
        // Starting afresh on each pass makes the counters describe the last pass alone.
        times.clear();
        referenceTimes.clear();
        identical = 0;
        std::vector<AutomatorMove> plan, referencePlan;
        for (const AutomatorTable& table : states) {
            times.push_back(timedPlan(planner, table, moves, plan));
            referenceTimes.push_back(timedPlan(reference, table, moves, referencePlan));
            // Adds 1 when the plans match in length and in every move in order; equally good plans
            // with different moves count as different.
            identical += plan == referencePlan;
        }
    }
    const double worst = *std::max_element(times.begin(), times.end());
    const double referenceWorst = *std::max_element(referenceTimes.begin(), referenceTimes.end());
    report(state, "", times);
    report(state, "today_", referenceTimes);
    state.counters["identical"] =
        static_cast<double>(identical) / static_cast<double>(states.size());
    state.counters["states"] = static_cast<double>(states.size());
    // The two worst times may come from different tables: 8000 us against 2000 us gives 4,
    // whichever tables caused them.
    state.counters["max_ratio"] = referenceWorst / worst;
}

}  // namespace

// One iteration already plans every state. The benchmark's own time covers both planners together,
// so compare them by the counters.
BENCHMARK(BM_PlannerRecordedSet)
    ->Arg(8)
    ->Arg(15)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
