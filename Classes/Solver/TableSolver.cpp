#include "Solver/TableSolver.h"

#include <algorithm>

#include "GameScene/GameObject/KindPairing.h"

namespace {

constexpr int kJoker = 14;
constexpr int kAnyFlops = 120;
constexpr std::size_t kInitialMemo = 1 << 14;
constexpr unsigned kBlur = 7;
// Slot classes besides the pairs of neighbours left.
constexpr unsigned kTakesNothing = 0;
constexpr unsigned kTakesJokersOnly = 0xFF;
constexpr unsigned kJokerShown = 0xEE;

inline std::size_t hashKey(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

using Rule = AutomatorPlanner;

}  // namespace

TableSolver::Result TableSolver::solve(const DealtTable& table, std::size_t nodeBudget,
                                       std::size_t fewestBudget) {
    const TableRules rules(table);
    rules_ = &rules;
    nodes_ = 0;
    overBudget_ = false;
    if (memo_.empty())
        memo_.resize(kInitialMemo);
    if (++generation_ == 0) {
        std::fill(memo_.begin(), memo_.end(), MemoEntry{});
        generation_ = 1;
    }
    memoUsed_ = 0;
    stockKindsFrom_.assign(table.stock.size() + 1, 0u);
    for (std::size_t n = table.stock.size(); n-- > 0;)
        stockKindsFrom_[n] = stockKindsFrom_[n + 1] | 1u << table.stock[n];

    Result result;
    // Searches that wander into a large lost corner are the slow ones, so
    // the search restarts with a doubled budget and another order; what a
    // run proved lost stays proved for the next.
    bool won = false;
    std::size_t runBudget = std::max<std::size_t>(1, firstRunBudget_);
    for (run_ = 0; !won; ++run_) {
        const std::size_t spent = nodes_;
        budget_ = std::min(nodeBudget, spent + runBudget);
        overBudget_ = false;
        TablePosition start = rules.start();
        flopsUsed_ = 0;
        won = search(start, kAnyFlops, 0);
        if (!overBudget_ || budget_ == nodeBudget)
            break;
        runBudget *= 2;
    }
    if (!won) {
        result.outcome = overBudget_ ? Outcome::Unknown : Outcome::Lost;
        result.nodes = nodes_;
        return result;
    }
    result.outcome = Outcome::Won;
    result.moves = movesOfWin_;
    result.nodes = nodes_;
    budget_ = nodes_ + fewestBudget;
    // Fewer flops, each search remembering what failed with how many.
    int flops = flopsOfWin_;
    while (flops > 0 && !overBudget_) {
        TablePosition start = rules.start();
        flopsUsed_ = 0;
        if (!search(start, flops - 1, 0))
            break;
        flops = flopsOfWin_;
        result.moves = movesOfWin_;
    }
    result.fewest = !overBudget_;
    return result;
}

bool TableSolver::search(TablePosition& position, int flops, int moves) {
    const TableRules& rules = *rules_;
    if (rules.cleared(position)) {
        flopsOfWin_ = flopsUsed_;
        movesOfWin_ = moves;
        return true;
    }
    if (++nodes_ > budget_) {
        overBudget_ = true;
        return false;
    }
    const std::uint64_t positionKey = key(position);
    if (entry(positionKey).failedFlops >= flops)
        return false;
    if (hasStrandedCard(position))
        return false;
    // After the first run, that is on the slow tables only: the pairing
    // costs a few microseconds a position.
    if (run_ > 0 && tooFewPairings(position, flops)) {
        entry(positionKey).failedFlops = static_cast<std::int8_t>(kAnyFlops);
        return false;
    }
    int order[DealtTable::kBundleCount];
    tapOrder(position, positionKey, order);
    for (int j : order) {
        if (!rules.canTap(position, j))
            continue;
        TablePosition next = position;
        rules.tap(next, j);
        if (search(next, flops, moves + 1))
            return true;
        if (overBudget_)
            return false;
    }
    if (flops > 0 && rules.canFlop(position)) {
        TablePosition next = position;
        rules.flop(next);
        ++flopsUsed_;
        const bool won = search(next, flops - 1, moves + 1);
        --flopsUsed_;
        if (won)
            return true;
        if (overBudget_)
            return false;
    }
    // The memo may have grown meanwhile: look the entry up again.
    MemoEntry& failed = entry(positionKey);
    failed.failedFlops = static_cast<std::int8_t>(std::max<int>(failed.failedFlops, flops));
    return false;
}

// Bundles that still hide a key first (nearest key first): a new slot opens
// more lines than anything else; then deep bundles, whose cards are the
// hardest to reach. After the first run the depths are blurred by a card
// or so, differently each run, and every other run leaves the keys out, so
// that a restart tries other lines first.
void TableSolver::tapOrder(const TablePosition& position, std::uint64_t positionKey,
                           int order[]) const {
    const DealtTable& table = rules_->table();
    const std::uint64_t noise =
        run_ == 0 ? 0 : (positionKey ^ (run_ << 60)) * 0x9E3779B97F4A7C15ull;
    int rank[DealtTable::kBundleCount];
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        order[j] = j;
        const int left = static_cast<int>(table.bundles[j].size()) - position.taken[j];
        rank[j] = left * 8 + static_cast<int>((noise >> (4 + 5 * j)) & kBlur);
        const std::uint32_t keysLeft = table.keyMasks[j] >> position.taken[j];
        if (keysLeft && position.unlocked < DealtTable::kSlotCount && run_ % 2 == 0) {
            int toKey = 0;
            while (!((keysLeft >> toKey) & 1u))
                ++toKey;
            rank[j] = 1000 - toKey;
        }
    }
    std::sort(order, order + DealtTable::kBundleCount,
              [&](int a, int b) { return rank[a] > rank[b] || (rank[a] == rank[b] && a < b); });
}

// A table card is stranded when nothing that could ever be shown on a slot
// before its turn takes it: no slot card, stock card, card of another
// bundle or card above it in its own is a neighbour or a joker. The card
// under a key card is exempt while a slot is left to open: the key sends it
// to the new slot whatever its kind.
bool TableSolver::hasStrandedCard(const TablePosition& position) const {
    const DealtTable& table = rules_->table();
    unsigned shown = 0;
    for (int i = 0; i < position.unlocked; ++i)
        shown |= position.slots[i] ? 1u << position.slots[i] : 0u;
    shown |= stockKindsFrom_[static_cast<std::size_t>(position.stockUsed)];
    unsigned left[DealtTable::kBundleCount];
    unsigned all = 0;
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        left[j] = 0;
        const auto& cards = table.bundles[j];
        for (std::size_t t = static_cast<std::size_t>(position.taken[j]); t < cards.size(); ++t)
            left[j] |= 1u << cards[t];
        all |= left[j];
    }
    if ((shown | all) & (1u << kJoker))
        return false;  // a joker takes anything and goes on anything
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        unsigned others = shown;
        for (int k = 0; k < DealtTable::kBundleCount; ++k)
            others |= k == j ? 0u : left[k];
        const auto& cards = table.bundles[j];
        for (std::size_t t = static_cast<std::size_t>(position.taken[j]); t < cards.size(); ++t) {
            const int kind = cards[t];
            const bool underKey = t > 0 && table.isKey(j, static_cast<int>(t) - 1) &&
                                  position.unlocked < DealtTable::kSlotCount;
            const unsigned neighbours =
                (1u << Rule::kindBelow(kind)) | (1u << Rule::kindAbove(kind));
            if (!underKey && !(others & neighbours))
                return true;
            others |= 1u << kind;
        }
    }
    return false;
}

// Every table card left goes onto a card that it then covers: a slot's
// card, a stock card once dealt (within the flops allowed, three cards a
// flop and one for a key at most), or a table card collected before. Each
// of those is covered by one card at most, so when the largest such pairing
// is smaller than the cards that need one (all but those a key sends on),
// the table cannot be cleared.
bool TableSolver::tooFewPairings(const TablePosition& position, int flops) const {
    const DealtTable& table = rules_->table();
    KindCounts under{}, over{};
    for (int i = 0; i < position.unlocked; ++i)
        under[static_cast<std::size_t>(position.slots[i])] += position.slots[i] != 0;
    const std::size_t dealable = std::min<std::size_t>(
        table.stock.size(), static_cast<std::size_t>(position.stockUsed) +
                                static_cast<std::size_t>(flops) * DealtTable::kSlotCount + 2);
    for (std::size_t n = static_cast<std::size_t>(position.stockUsed); n < dealable; ++n)
        ++under[static_cast<std::size_t>(table.stock[n])];
    int needed = 0;
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        const auto& cards = table.bundles[j];
        for (std::size_t t = static_cast<std::size_t>(position.taken[j]); t < cards.size(); ++t) {
            ++under[static_cast<std::size_t>(cards[t])];
            ++over[static_cast<std::size_t>(cards[t])];
            const bool underKey = t > 0 && table.isKey(j, static_cast<int>(t) - 1) &&
                                  position.unlocked < DealtTable::kSlotCount;
            needed += !underKey;
        }
    }
    return largestKindPairing(under, over) < needed;
}

// What a slot showing `kind` can still take of the cards left (`present`,
// bit per kind): the pair of neighbours left, jokers only, anything (a
// joker shown) or nothing (a locked slot, a card back, no neighbour and no
// joker left).
unsigned TableSolver::slotClass(int kind, unsigned present) const {
    if (kind == 0)
        return kTakesNothing;
    if (kind == kJoker)
        return kJokerShown;
    int below = Rule::kindBelow(kind);
    int above = Rule::kindAbove(kind);
    below = ((present >> below) & 1u) ? below : 0;
    above = ((present >> above) & 1u) ? above : 0;
    if (below == 0 && above == 0)
        return ((present >> kJoker) & 1u) ? kTakesJokersOnly : kTakesNothing;
    if (below > above)
        std::swap(below, above);
    return static_cast<unsigned>(below << 4 | above);
}

std::uint64_t TableSolver::key(const TablePosition& position) const {
    unsigned present = 0;
    const DealtTable& table = rules_->table();
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        const auto& cards = table.bundles[j];
        for (std::size_t t = static_cast<std::size_t>(position.taken[j]); t < cards.size(); ++t)
            present |= 1u << cards[t];
    }
    // Slots keep their order: the flop picks among them in order.
    std::uint64_t packed = 0;
    for (int i = 0; i < DealtTable::kSlotCount; ++i)
        packed = (packed << 8) | slotClass(position.slots[i], present);
    packed = (packed << 2) | static_cast<std::uint64_t>(position.unlocked);
    packed = (packed << 6) | static_cast<std::uint64_t>(position.stockUsed);
    for (int j = 0; j < DealtTable::kBundleCount; ++j)
        packed = (packed << 4) | static_cast<std::uint64_t>(position.taken[j]);
    return packed;
}

TableSolver::MemoEntry& TableSolver::entry(std::uint64_t key) {
    if ((memoUsed_ + 1) * 2 > memo_.size())
        grow();
    const std::size_t mask = memo_.size() - 1;
    for (std::size_t index = hashKey(key, mask);; index = (index + 1) & mask) {
        MemoEntry& found = memo_[index];
        if (found.generation != generation_) {
            found = MemoEntry{key, generation_, -1};
            ++memoUsed_;
            return found;
        }
        if (found.key == key)
            return found;
    }
}

void TableSolver::grow() {
    std::vector<MemoEntry> old(memo_.size() * 2);
    old.swap(memo_);
    const std::size_t mask = memo_.size() - 1;
    for (const MemoEntry& known : old) {
        if (known.generation != generation_)
            continue;
        std::size_t index = hashKey(known.key, mask);
        while (memo_[index].generation == generation_)
            index = (index + 1) & mask;
        memo_[index] = known;
    }
}
