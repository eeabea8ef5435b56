#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"

// The genie's auto-play planner with 20 moves, the most the skill is
// benchmarked for. Each benchmark cycles through a fixed set of tables so
// that no single lucky table decides the figure.
namespace {

constexpr int kMoves = 20;
constexpr int kTablesPerSet = 256;
const int kBundleSizes[7] = {5, 6, 8, 10, 11, 13, 14};

// The tables the plain enumeration cannot finish: jokers on every slot and
// on the top of every bundle (one to three deep), the rest dealt at random
// with a joker now and then.
std::vector<AutomatorTable> jokerTables() {
    std::mt19937 rng(1);
    std::vector<AutomatorTable> tables;
    for (int n = 0; n < kTablesPerSet; ++n) {
        AutomatorTable table;
        table.slotKinds = {14, 14, 14};
        int sizes[7];
        std::copy(kBundleSizes, kBundleSizes + 7, sizes);
        std::shuffle(sizes, sizes + 7, rng);
        for (int j = 0; j < 7; ++j) {
            const int jokersOnTop = 1 + static_cast<int>(rng() % 3);
            for (int t = 0; t < sizes[j]; ++t) {
                const bool joker = t < jokersOnTop || rng() % 10 == 0;
                table.bundleKinds[j].push_back(joker ? 14 : 1 + static_cast<int>(rng() % 13));
            }
        }
        tables.push_back(table);
    }
    return tables;
}

// Every card on the table a joker.
std::vector<AutomatorTable> allJokerTables() {
    AutomatorTable table;
    table.slotKinds = {14, 14, 14};
    for (int j = 0; j < 7; ++j) {
        table.bundleKinds[j].assign(kBundleSizes[j], 14);
    }
    return {table};
}

// Tables as a game leaves them: a deck of eight of each kind and eight
// jokers, one to three slots open, each bundle dug down to a random depth.
// With fewer cards than moves left, the planner has to prove that no line
// clears the rest, which is where its time goes.
std::vector<AutomatorTable> gameTables(bool lateGame) {
    std::mt19937 rng(lateGame ? 3 : 2);
    std::vector<AutomatorTable> tables;
    while (static_cast<int>(tables.size()) < kTablesPerSet) {
        std::vector<int> deck;
        for (int kind = 1; kind <= 13; ++kind) {
            deck.insert(deck.end(), 8, kind);
        }
        deck.insert(deck.end(), 8, 14);
        std::shuffle(deck.begin(), deck.end(), rng);
        int sizes[7];
        std::copy(kBundleSizes, kBundleSizes + 7, sizes);
        std::shuffle(sizes, sizes + 7, rng);
        AutomatorTable table;
        std::size_t next = 0;
        const int unlocked = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < 3; ++i) {
            table.slotKinds[i] = i < unlocked ? deck[next++] : 0;
        }
        int cards = 0;
        for (int j = 0; j < 7; ++j) {
            const int left = static_cast<int>(rng() % (sizes[j] + 1));
            for (int t = 0; t < left; ++t) {
                table.bundleKinds[j].push_back(deck[next++]);
            }
            cards += left;
        }
        // Late game: between 15 and 30 cards left.
        if (!lateGame || (cards >= 15 && cards <= 30)) {
            tables.push_back(table);
        }
    }
    return tables;
}

void runPlans(benchmark::State& state, const std::vector<AutomatorTable>& tables) {
    AutomatorPlanner planner;
    std::size_t index = 0;
    std::size_t positions = 0;
    for (auto _ : state) {
        const std::vector<AutomatorMove> plan = planner.plan(tables[index], kMoves);
        benchmark::DoNotOptimize(plan.data());
        positions += planner.lastSolvedPositions();
        index = (index + 1) % tables.size();
    }
    state.counters["positions"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kAvgIterations);
}

void BM_AutomatorPlanJokerTables(benchmark::State& state) {
    static const std::vector<AutomatorTable> tables = jokerTables();
    runPlans(state, tables);
}
BENCHMARK(BM_AutomatorPlanJokerTables)->Unit(benchmark::kMicrosecond);

void BM_AutomatorPlanAllJokers(benchmark::State& state) {
    static const std::vector<AutomatorTable> tables = allJokerTables();
    runPlans(state, tables);
}
BENCHMARK(BM_AutomatorPlanAllJokers)->Unit(benchmark::kMicrosecond);

void BM_AutomatorPlanGameTables(benchmark::State& state) {
    static const std::vector<AutomatorTable> tables = gameTables(false);
    runPlans(state, tables);
}
BENCHMARK(BM_AutomatorPlanGameTables)->Unit(benchmark::kMicrosecond);

void BM_AutomatorPlanLateGameTables(benchmark::State& state) {
    static const std::vector<AutomatorTable> tables = gameTables(true);
    runPlans(state, tables);
}
BENCHMARK(BM_AutomatorPlanLateGameTables)->Unit(benchmark::kMicrosecond);

}  // namespace
