#include "GameScene/GameObject/AutomatorPlanner.h"

#include <algorithm>
#include <cstdlib>

#include "GameScene/GameObject/KindPairing.h"

namespace {

constexpr std::size_t kInitialBuckets = 1 << 12;
constexpr int kJoker = 14;
// No line is longer than the cards on the table; this also keeps the memo's
// lengths within a byte.
constexpr int kLongestLine = 120;
// Lines this long are found before the pairing bound is asked.
constexpr int kPairingFrom = 8;

// Knuth's multiplicative hash spreads the cards left over the table.
inline std::size_t hashKey(std::uint32_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 24) & mask;
}

}  // namespace

AutomatorPlanner::AutomatorPlanner() : buckets_(kInitialBuckets) {}

bool AutomatorPlanner::kindsMatch(int a, int b) {
    if (a == 0 || b == 0) {
        return false;
    }
    if (a == kJoker || b == kJoker) {
        return true;
    }
    const int gap = std::abs(a - b);
    return gap == 1 || gap == 12;
}

std::vector<AutomatorMove> AutomatorPlanner::plan(const AutomatorTable& table, int moves) {
    std::vector<AutomatorMove> result;
    solved_ = 0;
    if (moves < 1) {
        return result;
    }
    load(table, moves);

    // The best length is found from below: each success is cheap, and only
    // the last question (one move more than the best) needs a full search,
    // which the pairing bound often answers at once. Short lines are found
    // before that bound is worth its cost.
    int longest = std::min(std::min(limit_, cardsLeft_), closureBound());
    int best = 0;
    bool paired = false;
    while (best < longest) {
        if (!paired && best + 1 >= kPairingFrom) {
            paired = true;
            longest = std::min(longest, pairingBound());
            continue;
        }
        if (!reach(0, best + 1)) {
            break;
        }
        ++best;
    }
    for (int depth = 0; depth < best; ++depth) {
        const int rest = best - depth - 1;
        bool advanced = false;
        for (int i = 0; i < AutomatorTable::kSlotCount && !advanced; ++i) {
            const int slotKind = slots_[i];
            for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
                if (!kindsMatch(slotKind, topKind(j))) {
                    continue;
                }
                apply(i, j);
                if (reach(depth + 1, rest)) {
                    result.push_back(AutomatorMove{i, j});
                    advanced = true;
                    break;
                }
                undo(i, j, slotKind);
            }
        }
        if (!advanced) {
            break;  // cannot happen: some move keeps the best length
        }
    }
    return result;
}

void AutomatorPlanner::load(const AutomatorTable& table, int moves) {
    kindsLeft_.fill(0);
    kindsPresent_ = 0;
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        const int kind = table.slotKinds[i];
        slots_[i] = (kind >= 1 && kind <= kJoker) ? kind : 0;
    }
    cardsLeft_ = 0;
    for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
        const auto& kinds = table.bundleKinds[j];
        int size = 0;
        // A card that is no card ends what the planner can reach of the bundle.
        while (size < static_cast<int>(kinds.size()) && size < AutomatorTable::kMaxBundleCards &&
               kinds[size] >= 1 && kinds[size] <= kJoker) {
            cards_[j][size] = kinds[size];
            ++kindsLeft_[kinds[size]];
            kindsPresent_ |= 1u << kinds[size];
            ++size;
        }
        // The place past the last card reads 0, which matches nothing.
        cards_[j][size] = 0;
        sizes_[j] = size;
        taken_[j] = 0;
        cardsLeft_ += size;
    }
    takenKey_ = 0;
    limit_ = std::min(moves, kLongestLine);
    // A new generation empties the memo without touching its buckets.
    if (++generation_ == 0) {
        std::fill(buckets_.begin(), buckets_.end(), TakenBucket{});
        generation_ = 1;
    }
    bucketsUsed_ = 0;
    entries_.clear();
}

void AutomatorPlanner::apply(int slot, int bundle) {
    const int kind = topKind(bundle);
    if (--kindsLeft_[kind] == 0) {
        kindsPresent_ &= ~(1u << kind);
    }
    slots_[slot] = kind;
    ++taken_[bundle];
    takenKey_ += 1u << (4 * (AutomatorTable::kBundleCount - 1 - bundle));
    --cardsLeft_;
}

void AutomatorPlanner::undo(int slot, int bundle, int slotKind) {
    slots_[slot] = slotKind;
    --taken_[bundle];
    takenKey_ -= 1u << (4 * (AutomatorTable::kBundleCount - 1 - bundle));
    ++cardsLeft_;
    const int kind = topKind(bundle);
    if (kindsLeft_[kind]++ == 0) {
        kindsPresent_ |= 1u << kind;
    }
}

// The kinds left on the table that a slot showing `kind` takes (bit per
// kind): a joker slot takes them all, any other card its neighbours and the
// jokers, a locked slot or a card back none.
std::uint16_t AutomatorPlanner::acceptedKinds(int kind) const {
    if (kind == 0) {
        return 0;
    }
    if (kind == kJoker) {
        return static_cast<std::uint16_t>(kindsPresent_);
    }
    const unsigned takes = (1u << kindBelow(kind)) | (1u << kindAbove(kind)) | (1u << kJoker);
    return static_cast<std::uint16_t>(takes & kindsPresent_);
}

namespace {

// A card that also fits a slot taking strictly fewer kinds than slot `slot`
// is better put there: keeping the wider slot open loses no line.
bool fitsNarrowerSlot(const std::uint16_t accepts[], int slot, int card) {
    const unsigned wide = accepts[slot];
    for (int k = 0; k < AutomatorTable::kSlotCount; ++k) {
        const unsigned narrow = accepts[k];
        if (((narrow >> card) & 1u) && narrow != wide && (narrow & ~wide) == 0) {
            return true;
        }
    }
    return false;
}

bool within(unsigned narrow, unsigned wide) {
    return (narrow & ~wide) == 0;
}

// Whether every slot of `narrow` takes no kind that a distinct slot of
// `wide` does not also take (`narrowKinds`: all that `narrow` takes).
template <typename State>
inline bool covers(const State& wide, unsigned wideKinds, const State& narrow,
                   unsigned narrowKinds) {
    if (!within(narrowKinds, wideKinds)) {
        return false;
    }
    static constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                          {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : kOrders) {
        if (within(narrow[0], wide[order[0]]) && within(narrow[1], wide[order[1]]) &&
            within(narrow[2], wide[order[2]])) {
            return true;
        }
    }
    return false;
}

}  // namespace

AutomatorPlanner::SlotState AutomatorPlanner::slotState(const std::uint16_t accepts[]) const {
    std::uint16_t a = accepts[0], b = accepts[1], c = accepts[2];
    if (a < b)
        std::swap(a, b);
    if (b < c)
        std::swap(b, c);
    if (a < b)
        std::swap(a, b);
    return SlotState{a, b, c};
}

// Every card of a line goes onto a slot showing a neighbour of its kind (or
// a joker), and what a slot shows was on the table or in the line before:
// the cards that can follow from the kinds on show, bundle top down, bound
// the line.
int AutomatorPlanner::closureBound() const {
    unsigned shown = 0;
    for (int kind : slots_) {
        shown |= kind ? 1u << kind : 0u;
    }
    if (shown & (1u << kJoker)) {
        return cardsLeft_;
    }
    std::array<int, AutomatorTable::kBundleCount> reached = taken_;
    for (bool grew = true; grew;) {
        grew = false;
        for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
            for (; reached[j] < sizes_[j]; ++reached[j]) {
                const int kind = cards_[j][reached[j]];
                if (kind == kJoker) {
                    return cardsLeft_;  // after a joker anything can follow
                }
                if (!(shown & ((1u << kindBelow(kind)) | (1u << kindAbove(kind))))) {
                    break;
                }
                shown |= 1u << kind;
                grew = true;
            }
        }
    }
    int total = 0;
    for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
        total += reached[j] - taken_[j];
    }
    return total;
}

// Every card of a line goes onto a card it matches, the one a slot shows,
// and covers it: each card shown (on a slot now, or played before) takes at
// most one card. So a line is no longer than the largest pairing of cards
// left with cards shown or left that match them.
int AutomatorPlanner::pairingBound() const {
    KindCounts under{}, over{};
    for (int kind = 1; kind <= kJoker; ++kind) {
        under[kind] = kindsLeft_[kind];
        over[kind] = kindsLeft_[kind];
    }
    for (int kind : slots_) {
        under[kind] += kind != 0;
    }
    return largestKindPairing(under, over);
}

bool AutomatorPlanner::reach(int depth, int target) {
    if (target <= 0) {
        return true;
    }
    std::uint16_t accepts[AutomatorTable::kSlotCount];
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        accepts[i] = acceptedKinds(slots_[i]);
    }
    bool settled = false;
    const std::int32_t entry = lookUp(slotState(accepts), depth, target, settled);
    if (entry < 0) {
        return settled;
    }
    if (target <= entries_[entry].low) {
        return true;
    }
    if (target > entries_[entry].high) {
        return false;
    }
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        if (accepts[i] == 0) {
            continue;
        }
        // A slot like an earlier one leads to the same lengths.
        bool repeated = false;
        for (int k = 0; k < i; ++k) {
            repeated = repeated || accepts[k] == accepts[i];
        }
        if (repeated) {
            continue;
        }
        const int slotKind = slots_[i];
        for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
            const int card = topKind(j);
            if (!((accepts[i] >> card) & 1u) || fitsNarrowerSlot(accepts, i, card)) {
                continue;
            }
            apply(i, j);
            const bool found = reach(depth + 1, target - 1);
            undo(i, j, slotKind);
            if (found) {
                // The pool may have grown meanwhile; the index still holds.
                entries_[entry].low = static_cast<std::int8_t>(target);
                return true;
            }
        }
    }
    entries_[entry].high = static_cast<std::int8_t>(target - 1);
    return false;
}

std::int32_t AutomatorPlanner::lookUp(const SlotState& state, int depth, int target,
                                      bool& settled) {
    TakenBucket& cardsLeft = bucket(takenKey_);
    const unsigned kinds = state[0] | state[1] | state[2];
    std::int32_t same = -1;
    for (std::int32_t index = cardsLeft.first; index >= 0; index = entries_[index].next) {
        const SlotEntry& known = entries_[index];
        if (known.slots == state) {
            same = index;
            // Its own bounds answer the question: no need to compare.
            if (target <= known.low || target > known.high) {
                return same;
            }
        } else if (known.high < target && covers(known.slots, known.kinds, state, kinds)) {
            settled = false;  // slots that take no more go no further
            return -1;
        } else if (known.low >= target && covers(state, kinds, known.slots, known.kinds)) {
            settled = true;  // slots that take more go at least as far
            return -1;
        }
    }
    if (same >= 0) {
        return same;
    }
    SlotEntry fresh;
    fresh.slots = state;
    fresh.kinds = static_cast<std::uint16_t>(kinds);
    fresh.high =
        static_cast<std::int8_t>(std::min(std::min(limit_ - depth, cardsLeft_), closureBound()));
    fresh.next = cardsLeft.first;
    cardsLeft.first = static_cast<std::int32_t>(entries_.size());
    entries_.push_back(fresh);
    ++solved_;
    return cardsLeft.first;
}

AutomatorPlanner::TakenBucket& AutomatorPlanner::bucket(std::uint32_t taken) {
    if ((bucketsUsed_ + 1) * 2 > buckets_.size()) {
        growBuckets();
    }
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t index = hashKey(taken, mask);; index = (index + 1) & mask) {
        TakenBucket& found = buckets_[index];
        if (found.generation != generation_) {
            found = TakenBucket{taken, generation_, -1};
            ++bucketsUsed_;
            return found;
        }
        if (found.taken == taken) {
            return found;
        }
    }
}

void AutomatorPlanner::growBuckets() {
    std::vector<TakenBucket> old(buckets_.size() * 2);
    old.swap(buckets_);
    const std::size_t mask = buckets_.size() - 1;
    for (const TakenBucket& entry : old) {
        if (entry.generation != generation_) {
            continue;
        }
        std::size_t index = hashKey(entry.taken, mask);
        while (buckets_[index].generation == generation_) {
            index = (index + 1) & mask;
        }
        buckets_[index] = entry;
    }
}
