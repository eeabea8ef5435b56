#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"

// The genie's planner as it stood before its search was bounded, kept
// unchanged as the reference that the bounded planner must agree with, plan
// for plan, and be measured against.
// The plan is defined by a depth-first enumeration: from the current table,
// every move (slot i outer 0..2, bundle j inner 0..6) whose slot card and
// bundle top match by the game's rule is tried in that order, down to the
// move limit; the chosen plan is the first in that order among the longest.
// Enumerating every line grows exponentially with jokers on the table, so
// the planner reaches the same plan by a memoised search over positions:
// - how long a line can still get depends only on how many cards each
//   bundle has lost and on what the slots accept; slots are interchangeable,
//   and two slot kinds that accept the same remaining cards are the same, so
//   each position is solved once and shared by every order of moves that
//   leads to it;
// - a position records the longest line known to exist from it and the
//   longest that can still be possible (never more than the moves or the
//   cards left), so a question it has answered is not searched again, and a
//   search stops at the first line long enough;
// - the best length is found first; the plan is then read by walking down
//   from the start, taking at each step the first move in enumeration order
//   from which the rest of the best length can still be reached.
// Invariant: the memo lives for one plan() call only; the object keeps its
// buffers so that repeated plans do not allocate.
class ReferenceAutomatorPlanner {
public:
    ReferenceAutomatorPlanner();

    // The plan in playing order (first move first), at most `moves` long;
    // empty when no move is possible or `moves` < 1.
    std::vector<AutomatorMove> plan(const AutomatorTable& table, int moves);

    // Positions solved by the last plan() (for benchmarks and tests).
    std::size_t lastSolvedPositions() const { return solved_; }

private:
    struct MemoEntry {
        std::uint64_t key = 0;
        std::uint32_t generation = 0;
        // A line of `low` moves is known to exist; none of more than `high`.
        std::int8_t low = 0;
        std::int8_t high = 0;
    };

    void load(const AutomatorTable& table, int moves);
    bool reach(int depth, int target);
    unsigned slotClass(int kind) const;
    std::uint64_t positionKey(const unsigned classes[]) const;
    int topKind(int bundle) const { return cards_[bundle][taken_[bundle]]; }
    void apply(int slot, int bundle);
    void undo(int slot, int bundle, int slotKind);
    MemoEntry* find(std::uint64_t key);
    MemoEntry* insert(std::uint64_t key, int high);
    void growMemo();

    // Working position of the search.
    std::array<int, AutomatorTable::kSlotCount> slots_{};
    std::array<std::array<int, AutomatorTable::kMaxBundleCards + 1>, AutomatorTable::kBundleCount>
        cards_{};
    std::array<int, AutomatorTable::kBundleCount> sizes_{};
    std::array<int, AutomatorTable::kBundleCount> taken_{};
    // Cards left of each kind, and the kinds with any left (bit per kind).
    std::array<int, 16> kindsLeft_{};
    unsigned kindsPresent_ = 0;
    int limit_ = 0;
    int cardsLeft_ = 0;

    std::vector<MemoEntry> memo_;
    std::size_t memoUsed_ = 0;
    std::uint32_t generation_ = 0;
    std::size_t solved_ = 0;
};
