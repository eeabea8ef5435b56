#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Solver/TableRules.h"

// Decides whether a dealt table can be cleared, ignoring the clock, and in
// how few moves (taps and flops), by an exhaustive search over positions.
// - Every move takes a table card or a stock card, so no position repeats
//   on a line and the positions form a graph without cycles: a position
//   fully searched without a win is lost and never searched again.
// - A slot is known by the cards left that it takes, so positions that
//   differ only in slot kinds nothing left can follow are one.
// - The number of taps to clear a table is fixed by its deal; the fewest
//   moves are the fewest flops, found by searching again with fewer flops
//   allowed, each failure remembered with the flops it had.
// - A position is lost at once when a table card can never be shown a
//   match, or (on the slow tables, after the first run) when the cards left
//   outnumber the cards they could cover.
// - Slow searches restart with a doubled budget and another move order;
//   what a run proved lost stays proved.
// - A node budget bounds the work: past it the answer is unknown (or, for
//   the fewest moves, the best line found so far, not proved fewest).
// Invariant: a solver keeps its memo between solves only to reuse the
// memory; each solve starts empty. One solver per thread.
class TableSolver {
public:
    enum class Outcome { Won, Lost, Unknown };

    struct Result {
        Outcome outcome = Outcome::Unknown;
        // When won: the moves of the shortest line found, and whether no
        // shorter line exists.
        int moves = -1;
        bool fewest = false;
        std::size_t nodes = 0;
    };

    // The first run of the search has this budget; each restart doubles it.
    static constexpr std::size_t kFirstRunBudget = 20'000;
    static constexpr std::size_t kDefaultNodeBudget = 4'000'000;

    explicit TableSolver(std::size_t firstRunBudget = kFirstRunBudget)
        : firstRunBudget_(firstRunBudget) {}
    // The search for fewer moves once a win is found has its own budget.
    static constexpr std::size_t kDefaultFewestBudget = 50'000;

    Result solve(const DealtTable& table, std::size_t nodeBudget = kDefaultNodeBudget,
                 std::size_t fewestBudget = kDefaultFewestBudget);

private:
    struct MemoEntry {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
        // No win from here with this many flops or fewer.
        std::int8_t failedFlops = -1;
    };

    // A win from `position` with at most `flops` flops; `moves` counts the
    // line so far.
    bool search(TablePosition& position, int flops, int moves);
    std::uint64_t key(const TablePosition& position) const;
    bool hasStrandedCard(const TablePosition& position) const;
    bool tooFewPairings(const TablePosition& position, int flops) const;
    void tapOrder(const TablePosition& position, std::uint64_t positionKey, int order[]) const;
    unsigned slotClass(int kind, unsigned present) const;
    MemoEntry& entry(std::uint64_t key);
    void grow();

    const TableRules* rules_ = nullptr;
    std::size_t firstRunBudget_;
    std::size_t budget_ = 0;
    std::uint64_t run_ = 0;
    std::size_t nodes_ = 0;
    bool overBudget_ = false;
    int flopsOfWin_ = 0;
    int movesOfWin_ = 0;
    int flopsUsed_ = 0;
    // The kinds (bit per kind) of the stock from each card on.
    std::vector<unsigned> stockKindsFrom_;
    std::vector<MemoEntry> memo_;
    std::size_t memoUsed_ = 0;
    std::uint32_t generation_ = 0;
};
