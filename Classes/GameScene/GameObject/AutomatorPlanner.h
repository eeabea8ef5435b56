#pragma once

#include <array>
#include <cstdint>
#include <vector>

// What the genie's auto-play sees of the table: the kind of each flop slot's
// open card (0 for a locked slot or one still showing a card back) and, for
// each bundle, the kinds of its cards from the top down (empty when the
// bundle is cleared). Kinds are 1..13, 14 for the joker; anything else reads
// as no card.
struct AutomatorTable {
    static constexpr int kSlotCount = 3;
    static constexpr int kBundleCount = 7;
    // The game deals at most 14 cards to a bundle; the planner reads no
    // deeper than this.
    static constexpr int kMaxBundleCards = 15;

    std::array<int, kSlotCount> slotKinds{};
    std::array<std::vector<int>, kBundleCount> bundleKinds;
};

// One auto-play move: bundle `bundle`'s top card goes onto slot `slot`.
struct AutomatorMove {
    int slot = -1;
    int bundle = -1;

    bool operator==(const AutomatorMove& other) const {
        return slot == other.slot && bundle == other.bundle;
    }
    bool operator!=(const AutomatorMove& other) const { return !(*this == other); }
};

// Plans the genie's next moves.
// The plan is defined by a depth-first enumeration: from the current table,
// every move (slot i outer 0..2, bundle j inner 0..6) whose slot card and
// bundle top match by the game's rule is tried in that order, down to the
// move limit; the chosen plan is the first in that order among the longest.
// Enumerating every line grows exponentially with jokers on the table, so
// the planner reaches the same plan by a memoised search over positions:
// - a position is the cards each bundle has lost and, per slot, the kinds
//   still on the table that it takes; slots are interchangeable for the
//   length of a line, so each position is solved once and shared by every
//   order of moves that leads to it;
// - a position records the longest line known to exist from it and the
//   longest that can still be possible, so a question it has answered is
//   not searched again, and a search stops at the first line long enough;
// - positions with the same cards left are compared slot by slot: one whose
//   slots each take no more than another's cannot go further than it, and
//   one whose slots take more goes at least as far, so a bound proved for
//   one settles the other without a search;
// - a card that fits two slots is never searched onto the one that takes
//   strictly more kinds: keeping that slot open loses no line;
// - no line is longer than the cards that could ever follow the slots' kinds
//   (each card must neighbour a kind shown before it, or be a joker), which
//   bounds a new position before it is searched;
// - each card of a line covers the card it goes on, so no line is longer
//   than the largest pairing of the cards left with matching cards shown or
//   left (asked once the line is long enough to be worth it);
// - the best length is found first; the plan is then read by walking down
//   from the start, taking at each step the first move in enumeration order
//   from which the rest of the best length can still be reached.
// Invariant: the memo lives for one plan() call only; the object keeps its
// buffers so that repeated plans do not allocate.
class AutomatorPlanner {
public:
    AutomatorPlanner();

    // The plan in playing order (first move first), at most `moves` long;
    // empty when no move is possible or `moves` < 1.
    std::vector<AutomatorMove> plan(const AutomatorTable& table, int moves);

    // Positions solved by the last plan() (for benchmarks and tests).
    std::size_t lastSolvedPositions() const { return solved_; }

    // The game's matching rule on two card kinds: never with 0, always with
    // a joker (14), otherwise kinds one apart, King and Ace adjacent.
    static bool kindsMatch(int a, int b);
    // The kinds a plain kind (1..13) matches besides the joker.
    static int kindBelow(int kind) { return kind == 1 ? 13 : kind - 1; }
    static int kindAbove(int kind) { return kind == 13 ? 1 : kind + 1; }

private:
    // The kinds each slot takes, widest first; 0 for a slot that takes none.
    using SlotState = std::array<std::uint16_t, AutomatorTable::kSlotCount>;

    // One slot state of a position.
    struct SlotEntry {
        SlotState slots{};
        std::uint16_t kinds = 0;  // all that the slots take
        // A line of `low` moves is known to exist; none of more than `high`.
        std::int8_t low = 0;
        std::int8_t high = 0;
        std::int32_t next = -1;  // the next state with the same cards left
    };
    // The cards left (taken per bundle, four bits each) and the first of
    // their slot states.
    struct TakenBucket {
        std::uint32_t taken = 0;
        std::uint32_t generation = 0;
        std::int32_t first = -1;
    };

    void load(const AutomatorTable& table, int moves);
    bool reach(int depth, int target);
    std::uint16_t acceptedKinds(int kind) const;
    SlotState slotState(const std::uint16_t accepts[]) const;
    int closureBound() const;
    int pairingBound() const;
    int topKind(int bundle) const { return cards_[bundle][taken_[bundle]]; }
    void apply(int slot, int bundle);
    void undo(int slot, int bundle, int slotKind);
    // The state's entry for these cards left (made when new), or -1 with
    // `settled` holding the answer when a compared state already gives it.
    std::int32_t lookUp(const SlotState& state, int depth, int target, bool& settled);
    TakenBucket& bucket(std::uint32_t taken);
    void growBuckets();

    // Working position of the search.
    std::array<int, AutomatorTable::kSlotCount> slots_{};
    std::array<std::array<int, AutomatorTable::kMaxBundleCards + 1>, AutomatorTable::kBundleCount>
        cards_{};
    std::array<int, AutomatorTable::kBundleCount> sizes_{};
    std::array<int, AutomatorTable::kBundleCount> taken_{};
    // taken_ packed four bits a bundle, kept up to date by apply and undo.
    std::uint32_t takenKey_ = 0;
    // Cards left of each kind, and the kinds with any left (bit per kind).
    std::array<int, 16> kindsLeft_{};
    unsigned kindsPresent_ = 0;
    int limit_ = 0;
    int cardsLeft_ = 0;

    // The memo: a flat open-addressed table of buckets and a flat pool of
    // slot states chained per bucket.
    std::vector<TakenBucket> buckets_;
    std::size_t bucketsUsed_ = 0;
    std::vector<SlotEntry> entries_;
    std::uint32_t generation_ = 0;
    std::size_t solved_ = 0;
};
