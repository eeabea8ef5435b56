#include "Solver/TableRules.h"

namespace {

constexpr int kJoker = 14;

}  // namespace

TablePosition TableRules::start() const {
    TablePosition position;
    position.unlocked = 1;
    if (!table_.stock.empty()) {
        position.slots[0] = static_cast<std::int8_t>(table_.stock[0]);
        position.stockUsed = 1;
    }
    return position;
}

int TableRules::topKind(const TablePosition& position, int bundle) const {
    const int taken = position.taken[bundle];
    return taken < bundleSize(bundle) ? table_.bundles[bundle][taken] : 0;
}

int TableRules::slotForTap(const TablePosition& position, int bundle) const {
    const int kind = topKind(position, bundle);
    int joker = -1;
    for (int i = 0; i < position.unlocked; ++i) {
        const int slot = position.slots[i];
        if (!AutomatorPlanner::kindsMatch(slot, kind))
            continue;
        if (slot == kJoker) {
            joker = i;
            continue;
        }
        return i;
    }
    return joker;
}

int TableRules::tap(TablePosition& position, int bundle) const {
    return collectInto(position, bundle, slotForTap(position, bundle));
}

int TableRules::collectInto(TablePosition& position, int bundle, int slot) const {
    const int at = position.taken[bundle];
    position.slots[slot] = static_cast<std::int8_t>(table_.bundles[bundle][at]);
    position.taken[bundle] = static_cast<std::int8_t>(at + 1);
    if (!table_.isKey(bundle, at) || position.unlocked >= DealtTable::kSlotCount)
        return 1;
    const int opened = position.unlocked++;
    if (at + 1 < bundleSize(bundle))
        return 1 + collectInto(position, bundle, opened);
    // The key was the bundle's last card: the new slot takes a stock card,
    // or shows a card back until the next flop when the stock is empty.
    if (canFlop(position)) {
        position.slots[opened] = static_cast<std::int8_t>(table_.stock[position.stockUsed]);
        ++position.stockUsed;
    }
    return 1;
}

void TableRules::flop(TablePosition& position) const {
    for (int i = 0; i < position.unlocked && canFlop(position); ++i) {
        position.slots[i] = static_cast<std::int8_t>(table_.stock[position.stockUsed]);
        ++position.stockUsed;
    }
}

bool TableRules::cleared(const TablePosition& position) const {
    return cardsLeft(position) == 0;
}

int TableRules::cardsLeft(const TablePosition& position) const {
    int left = 0;
    for (int j = 0; j < DealtTable::kBundleCount; ++j)
        left += bundleSize(j) - position.taken[j];
    return left;
}

bool TableRules::anyTap(const TablePosition& position) const {
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        if (canTap(position, j))
            return true;
    }
    return false;
}

AutomatorTable TableRules::plannerView(const TablePosition& position) const {
    AutomatorTable view;
    for (int i = 0; i < DealtTable::kSlotCount; ++i)
        view.slotKinds[i] = i < position.unlocked ? position.slots[i] : 0;
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        const auto& cards = table_.bundles[j];
        view.bundleKinds[j].assign(cards.begin() + position.taken[j], cards.end());
    }
    return view;
}
