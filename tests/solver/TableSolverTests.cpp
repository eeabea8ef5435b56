#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>

#include "Solver/DealtTable.h"
#include "Solver/TableSolver.h"
#include "orv/services/EngineServices.h"

namespace {

using Outcome = TableSolver::Outcome;

// Every position breadth first, one move at a time: the fewest moves to
// clear the table, or -1 when it cannot be cleared. Only for small tables.
int fewestMovesByBreadth(const DealtTable& table) {
    const TableRules rules(table);
    auto packed = [](const TablePosition& p) {
        std::uint64_t key = static_cast<std::uint64_t>(p.unlocked) << 56 |
                            static_cast<std::uint64_t>(p.stockUsed) << 48;
        for (int i = 0; i < 3; ++i)
            key |= static_cast<std::uint64_t>(p.slots[i]) << (36 + 4 * i);
        for (int j = 0; j < 7; ++j)
            key |= static_cast<std::uint64_t>(p.taken[j]) << (4 * j);
        return key;
    };
    std::map<std::uint64_t, int> seen;
    std::deque<TablePosition> queue{rules.start()};
    seen[packed(queue.front())] = 0;
    while (!queue.empty()) {
        const TablePosition position = queue.front();
        queue.pop_front();
        const int moves = seen[packed(position)];
        if (rules.cleared(position))
            return moves;
        auto visit = [&](const TablePosition& next) {
            if (seen.emplace(packed(next), moves + 1).second)
                queue.push_back(next);
        };
        for (int j = 0; j < 7; ++j) {
            if (rules.canTap(position, j)) {
                TablePosition next = position;
                rules.tap(next, j);
                visit(next);
            }
        }
        if (rules.canFlop(position)) {
            TablePosition next = position;
            rules.flop(next);
            visit(next);
        }
    }
    return -1;
}

DealtTable smallRandomTable(std::mt19937& rng) {
    auto kind = [&] { return rng() % 12 == 0 ? 14 : 1 + static_cast<int>(rng() % 13); };
    DealtTable table;
    const int stock = 2 + static_cast<int>(rng() % 8);
    for (int n = 0; n < stock; ++n)
        table.stock.push_back(kind());
    // At most two keys, as the game deals: then every key opens a slot and
    // the taps a clear takes are fixed, so the fewest moves are the fewest
    // flops.
    int keys = 0;
    for (int j = 0; j < 4; ++j) {
        const int size = static_cast<int>(rng() % 4);
        for (int t = 0; t < size; ++t)
            table.bundles[j].push_back(kind());
        if (size > 0 && keys < 2 && rng() % 4 == 0) {
            table.keyMasks[j] = 1u << (rng() % static_cast<unsigned>(size));
            ++keys;
        }
    }
    return table;
}

TEST(TableSolver, AgreesWithABreadthFirstSearchOnSmallTables) {
    std::mt19937 rng(2207);
    // The second solver restarts after every node, so that its later runs
    // (other orders, the pairing bound) decide these tables too.
    TableSolver solver;
    TableSolver restarting(1);
    int won = 0, lost = 0;
    for (int n = 0; n < 3000; ++n) {
        const DealtTable table = smallRandomTable(rng);
        const int fewest = fewestMovesByBreadth(table);
        for (TableSolver* which : {&solver, &restarting}) {
            const TableSolver::Result result = which->solve(table);
            const char* name = which == &solver ? "solver" : "restarting solver";
            if (fewest < 0) {
                ASSERT_EQ(result.outcome, Outcome::Lost) << name << ", table " << n;
            } else {
                ASSERT_EQ(result.outcome, Outcome::Won) << name << ", table " << n;
                ASSERT_TRUE(result.fewest) << name << ", table " << n;
                ASSERT_EQ(result.moves, fewest) << name << ", table " << n;
            }
        }
        ++(fewest < 0 ? lost : won);
    }
    // Both answers were exercised.
    EXPECT_GT(won, 300);
    EXPECT_GT(lost, 300);
}

TEST(TableSolver, ABudgetTooSmallAnswersUnknownOrAShortestNotProved) {
    const orv::EngineServicesScope services({"", {ORV_RESOURCES_DIR "/"}});
    const DealtTable table = dealLevelTable(20, 6, 3);
    TableSolver solver;
    EXPECT_EQ(solver.solve(table, 10).outcome, Outcome::Unknown);
    const TableSolver::Result full = solver.solve(table);
    ASSERT_EQ(full.outcome, Outcome::Won);
    const TableSolver::Result rough = solver.solve(table, TableSolver::kDefaultNodeBudget, 0);
    ASSERT_EQ(rough.outcome, Outcome::Won);
    EXPECT_GE(rough.moves, full.moves);
    // A line not searched for fewer moves is not claimed to be the fewest.
    EXPECT_TRUE(!rough.fewest || rough.moves == full.moves);
}

TEST(TableSolver, DecidesRealDealsOfEveryChapter) {
    const orv::EngineServicesScope services({"", {ORV_RESOURCES_DIR "/"}});
    TableSolver solver;
    for (int level : {1, 14, 15, 28, 29, 42}) {
        for (long seed = 1; seed <= 10; ++seed) {
            const DealtTable table = dealLevelTable(level, 1 + (level - 1) / 14 * 4, seed);
            ASSERT_EQ(table.tableCards(), 67);
            const TableSolver::Result result = solver.solve(table);
            EXPECT_NE(result.outcome, Outcome::Unknown) << "level " << level << " seed " << seed;
            if (result.outcome == Outcome::Won) {
                // At least one move per card a tap takes; never more moves
                // than cards and stock together.
                EXPECT_GE(result.moves, 60);
                EXPECT_LE(result.moves, 67 + 41);
            }
        }
    }
}

}  // namespace
