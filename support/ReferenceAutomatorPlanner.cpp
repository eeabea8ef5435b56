#include "ReferenceAutomatorPlanner.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kInitialMemoSize = 1 << 12;
constexpr int kJoker = 14;
// No line is longer than the cards on the table; this also keeps the memo's
// lengths within a byte.
constexpr int kLongestLine = 120;
// Slot classes besides the pairs of accepted neighbours.
constexpr unsigned kDeadSlot = 0;
constexpr unsigned kJokersOnlySlot = 0xFF;
constexpr unsigned kJokerSlot = 0xEE;

// Knuth's multiplicative hash spreads the packed position over the table.
inline std::size_t hashKey(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 24) & mask;
}

}  // namespace

ReferenceAutomatorPlanner::ReferenceAutomatorPlanner() : memo_(kInitialMemoSize) {}

std::vector<AutomatorMove> ReferenceAutomatorPlanner::plan(const AutomatorTable& table, int moves) {
    std::vector<AutomatorMove> result;
    solved_ = 0;
    if (moves < 1) {
        return result;
    }
    load(table, moves);

    // Most tables with jokers reach the full length at once; otherwise the
    // best length is found from below, each success cheap, and only the
    // last question (one move more than the best) needs a full search.
    const int longest = std::min(limit_, cardsLeft_);
    int best = 0;
    if (longest > 0 && reach(0, longest)) {
        best = longest;
    } else {
        while (best + 1 < longest && reach(0, best + 1)) {
            ++best;
        }
    }
    for (int depth = 0; depth < best; ++depth) {
        const int rest = best - depth - 1;
        bool advanced = false;
        for (int i = 0; i < AutomatorTable::kSlotCount && !advanced; ++i) {
            const int slotKind = slots_[i];
            for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
                if (!AutomatorPlanner::kindsMatch(slotKind, topKind(j))) {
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

void ReferenceAutomatorPlanner::load(const AutomatorTable& table, int moves) {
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
    limit_ = std::min(moves, kLongestLine);
    // A new generation empties the memo without touching its entries.
    if (++generation_ == 0) {
        std::fill(memo_.begin(), memo_.end(), MemoEntry{});
        generation_ = 1;
    }
    memoUsed_ = 0;
}

void ReferenceAutomatorPlanner::apply(int slot, int bundle) {
    const int kind = topKind(bundle);
    if (--kindsLeft_[kind] == 0) {
        kindsPresent_ &= ~(1u << kind);
    }
    slots_[slot] = kind;
    ++taken_[bundle];
    --cardsLeft_;
}

void ReferenceAutomatorPlanner::undo(int slot, int bundle, int slotKind) {
    slots_[slot] = slotKind;
    --taken_[bundle];
    ++cardsLeft_;
    const int kind = topKind(bundle);
    if (kindsLeft_[kind]++ == 0) {
        kindsPresent_ |= 1u << kind;
    }
}

// What a slot can still take, as one byte: a slot takes a joker whenever
// it shows a card, and otherwise only the neighbours of its kind, so two
// kinds with the same neighbours left on the table are the same slot.
unsigned ReferenceAutomatorPlanner::slotClass(int kind) const {
    if (kind == 0) {
        return kDeadSlot;
    }
    if (kind == kJoker) {
        return kJokerSlot;
    }
    int below = AutomatorPlanner::kindBelow(kind);
    int above = AutomatorPlanner::kindAbove(kind);
    below = ((kindsPresent_ >> below) & 1u) ? below : 0;
    above = ((kindsPresent_ >> above) & 1u) ? above : 0;
    if (below == 0 && above == 0) {
        return ((kindsPresent_ >> kJoker) & 1u) ? kJokersOnlySlot : kDeadSlot;
    }
    if (below > above) {
        std::swap(below, above);
    }
    return static_cast<unsigned>(below << 4 | above);
}

std::uint64_t ReferenceAutomatorPlanner::positionKey(const unsigned classes[]) const {
    unsigned a = classes[0], b = classes[1], c = classes[2];
    if (a > b)
        std::swap(a, b);
    if (b > c)
        std::swap(b, c);
    if (a > b)
        std::swap(a, b);
    std::uint64_t key = (static_cast<std::uint64_t>(a) << 16) |
                        (static_cast<std::uint64_t>(b) << 8) | static_cast<std::uint64_t>(c);
    for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
        key = (key << 4) | static_cast<std::uint64_t>(taken_[j]);
    }
    return key;
}

bool ReferenceAutomatorPlanner::reach(int depth, int target) {
    if (target <= 0) {
        return true;
    }
    unsigned classes[AutomatorTable::kSlotCount];
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        classes[i] = slotClass(slots_[i]);
    }
    const std::uint64_t key = positionKey(classes);
    MemoEntry* entry = find(key);
    if (entry == nullptr) {
        entry = insert(key, std::min(limit_ - depth, cardsLeft_));
        ++solved_;
    }
    if (target <= entry->low) {
        return true;
    }
    if (target > entry->high) {
        return false;
    }
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        if (classes[i] == kDeadSlot) {
            continue;
        }
        // A slot like an earlier one leads to the same lengths.
        bool repeated = false;
        for (int k = 0; k < i; ++k) {
            repeated = repeated || classes[k] == classes[i];
        }
        if (repeated) {
            continue;
        }
        const int slotKind = slots_[i];
        for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
            if (!AutomatorPlanner::kindsMatch(slotKind, topKind(j))) {
                continue;
            }
            apply(i, j);
            const bool found = reach(depth + 1, target - 1);
            undo(i, j, slotKind);
            if (found) {
                // The memo may have grown meanwhile: look the entry up again.
                find(key)->low = static_cast<std::int8_t>(target);
                return true;
            }
        }
    }
    find(key)->high = static_cast<std::int8_t>(target - 1);
    return false;
}

ReferenceAutomatorPlanner::MemoEntry* ReferenceAutomatorPlanner::find(std::uint64_t key) {
    const std::size_t mask = memo_.size() - 1;
    for (std::size_t index = hashKey(key, mask);; index = (index + 1) & mask) {
        MemoEntry& entry = memo_[index];
        if (entry.generation != generation_) {
            return nullptr;
        }
        if (entry.key == key) {
            return &entry;
        }
    }
}

ReferenceAutomatorPlanner::MemoEntry* ReferenceAutomatorPlanner::insert(std::uint64_t key,
                                                                        int high) {
    if ((memoUsed_ + 1) * 2 > memo_.size()) {
        growMemo();
    }
    const std::size_t mask = memo_.size() - 1;
    std::size_t index = hashKey(key, mask);
    while (memo_[index].generation == generation_) {
        index = (index + 1) & mask;
    }
    memo_[index] = MemoEntry{key, generation_, 0, static_cast<std::int8_t>(high)};
    ++memoUsed_;
    return &memo_[index];
}

void ReferenceAutomatorPlanner::growMemo() {
    std::vector<MemoEntry> old(memo_.size() * 2);
    old.swap(memo_);
    const std::size_t mask = memo_.size() - 1;
    for (const MemoEntry& entry : old) {
        if (entry.generation != generation_) {
            continue;
        }
        std::size_t index = hashKey(entry.key, mask);
        while (memo_[index].generation == generation_) {
            index = (index + 1) & mask;
        }
        memo_[index] = entry;
    }
}
