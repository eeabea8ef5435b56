#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/AutomatorPlanner.h"
#include "features/ReferencePlanSearch.h"

namespace {

AutomatorTable tableOf(std::array<int, 3> slots, std::array<std::vector<int>, 7> bundles) {
    AutomatorTable table;
    table.slotKinds = slots;
    table.bundleKinds = std::move(bundles);
    return table;
}

std::string describe(const AutomatorTable& table, int moves) {
    std::ostringstream out;
    out << "moves " << moves << " slots";
    for (int kind : table.slotKinds) {
        out << ' ' << kind;
    }
    for (const auto& bundle : table.bundleKinds) {
        out << " |";
        for (int kind : bundle) {
            out << ' ' << kind;
        }
    }
    return out.str();
}

std::string describe(const std::vector<AutomatorMove>& plan) {
    std::ostringstream out;
    for (const AutomatorMove& move : plan) {
        out << '(' << move.slot << ',' << move.bundle << ')';
    }
    return out.str();
}

// Tables like the game's, with more jokers than it deals so that the search
// has many lines to choose between.
AutomatorTable randomTable(std::mt19937& rng, double jokerRate) {
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> kind(1, 13);
    auto draw = [&] { return unit(rng) < jokerRate ? 14 : kind(rng); };
    AutomatorTable table;
    const int unlocked = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < 3; ++i) {
        // A slot past the unlocked ones is locked; an unlocked one may still
        // show a card back.
        table.slotKinds[i] = i < unlocked && unit(rng) > 0.05 ? draw() : 0;
    }
    for (auto& bundle : table.bundleKinds) {
        const int size = unit(rng) < 0.1 ? 0 : std::uniform_int_distribution<int>(1, 14)(rng);
        for (int t = 0; t < size; ++t) {
            bundle.push_back(draw());
        }
    }
    return table;
}

TEST(AutomatorPlanner, MatchesThePlainSearchOnRandomTables) {
    std::mt19937 rng(20240517);
    AutomatorPlanner planner;
    const double jokerRates[] = {0.0, 0.05, 0.1, 0.2, 0.35};
    int compared = 0;
    int tooLarge = 0;
    int withJokerSlot = 0;
    while (compared < 3000) {
        const double rate = jokerRates[compared % 5];
        const AutomatorTable table = randomTable(rng, rate);
        const int moves = std::uniform_int_distribution<int>(1, 8)(rng);
        const ReferencePlanResult reference = referencePlanSearch(table, moves, 150000);
        if (!reference.complete) {
            ++tooLarge;
            ASSERT_LT(tooLarge, 500) << "the random tables are too large for the plain search";
            continue;
        }
        ++compared;
        for (int kind : table.slotKinds) {
            withJokerSlot += kind == 14;
        }
        const std::vector<AutomatorMove> fast = planner.plan(table, moves);
        ASSERT_EQ(describe(fast), describe(reference.plan)) << describe(table, moves);
    }
    // The comparison covered joker slots, not only plain tables.
    EXPECT_GT(withJokerSlot, 300);
}

TEST(AutomatorPlanner, ItsRuleIsTheGamesRule) {
    for (int a = 0; a <= 14; ++a) {
        for (int b = 0; b <= 14; ++b)
            EXPECT_EQ(AutomatorPlanner::kindsMatch(a, b),
                      GameManager::cardObjectTogetherForCardKind(a, b))
                << a << " " << b;
    }
}

TEST(AutomatorPlanner, PlansFollowTheEnumerationOrder) {
    struct Case {
        const char* name;
        AutomatorTable table;
        int moves;
        std::vector<AutomatorMove> plan;
    };
    const Case cases[] = {
        {"no match gives no plan", tableOf({5, 0, 0}, {{{9}, {9}, {}, {}, {}, {}, {}}}), 5, {}},
        {"no moves gives no plan", tableOf({5, 0, 0}, {{{6}, {}, {}, {}, {}, {}, {}}}), 0, {}},
        {"a locked slot takes nothing",
         tableOf({0, 0, 0}, {{{14}, {}, {}, {}, {}, {}, {}}}),
         3,
         {}},
        // Three bundles, one card each: three collects, bundle order.
        {"three bundles in order",
         tableOf({5, 0, 0}, {{{6}, {7}, {8}, {}, {}, {}, {}}}),
         3,
         {{0, 0}, {0, 1}, {0, 2}}},
        // A bundle holds only what it holds: after its two cards it is empty.
        {"a bundle is not searched below its cards",
         tableOf({1, 0, 0}, {{{2, 3}, {}, {}, {}, {}, {}, {}}}),
         5,
         {{0, 0}, {0, 0}}},
        // The first move in order leads to one card, the second to three:
        // the longer line wins even though it starts later.
        {"the longest line wins",
         tableOf({7, 0, 0}, {{{8}, {6, 5, 4}, {}, {}, {}, {}, {}}}),
         4,
         {{0, 1}, {0, 1}, {0, 1}}},
        // Two lines of the full length: the first in order wins.
        {"the first of the longest wins",
         tableOf({7, 0, 0}, {{{8, 9}, {6, 5}, {}, {}, {}, {}, {}}}),
         2,
         {{0, 0}, {0, 0}}},
        // King and Ace connect; a joker slot takes anything.
        {"king and ace connect, jokers take anything",
         tableOf({13, 14, 0}, {{{1}, {9}, {}, {}, {}, {}, {}}}),
         2,
         {{0, 0}, {1, 1}}},
        // The move limit cuts the line.
        {"the limit cuts the line",
         tableOf({1, 0, 0}, {{{2, 3, 4, 5}, {}, {}, {}, {}, {}, {}}}),
         2,
         {{0, 0}, {0, 0}}},
    };
    AutomatorPlanner planner;
    for (const Case& c : cases) {
        EXPECT_EQ(describe(planner.plan(c.table, c.moves)), describe(c.plan)) << c.name;
        EXPECT_EQ(describe(referencePlanSearch(c.table, c.moves, 100000).plan), describe(c.plan))
            << c.name << " (plain search)";
    }
}

TEST(AutomatorPlanner, JokerTablesReachTheFullLengthWithoutExhaustiveSearch) {
    // Jokers on every slot and top: the plain search would enumerate some
    // 21^20 lines; the planner stops at the first full-length one.
    AutomatorTable table;
    table.slotKinds = {14, 14, 14};
    for (auto& bundle : table.bundleKinds) {
        bundle = {14, 14, 5, 5, 5, 9, 9, 2};
    }
    AutomatorPlanner planner;
    const std::vector<AutomatorMove> plan = planner.plan(table, 20);
    ASSERT_EQ(plan.size(), 20u);
    EXPECT_EQ(plan.front(), (AutomatorMove{0, 0}));
    EXPECT_LT(planner.lastSolvedPositions(), 1000u);
}

}  // namespace
