#pragma once

#include <array>
#include <cstdint>

#include "GameScene/GameObject/AutomatorPlanner.h"
#include "Solver/DealtTable.h"

// Where a game stands, as a few bytes: what each slot shows, how many cards
// each bundle has lost, how many slots are open and how many stock cards are
// dealt. The cards themselves stay in the DealtTable the rules were made
// from.
// Invariants: slots at and past `unlocked` show 0; a slot showing 0 (a card
// back waiting for its card) takes nothing; taken[j] never exceeds bundle
// j's size.
struct TablePosition {
    std::array<std::int8_t, DealtTable::kSlotCount> slots{};
    std::array<std::int8_t, DealtTable::kBundleCount> taken{};
    std::int8_t unlocked = 0;
    std::int8_t stockUsed = 0;

    bool operator==(const TablePosition& other) const {
        return slots == other.slots && taken == other.taken && unlocked == other.unlocked &&
               stockUsed == other.stockUsed;
    }
};

// The game's rules of play on a dealt table, without the clock, the
// animations or the monster: a tap collects a bundle's top card onto the
// slot the flop picks for it, a flop deals a stock card onto every open
// slot, and a key card opens the next slot with the card under it (or a
// stock card when it was the bundle's last).
// Invariant: the rules only read the table, so one table serves any number
// of threads, each with its own positions.
class TableRules {
public:
    // Borrows the table, which must outlive the rules.
    explicit TableRules(const DealtTable& table) : table_(table) {}

    const DealtTable& table() const { return table_; }

    // The game's start: slot 0 open on the first stock card.
    TablePosition start() const;

    // Bundle `bundle`'s top kind, 0 when it is empty.
    int topKind(const TablePosition& position, int bundle) const;
    // The slot a tap on the bundle sends its top card to, -1 when none: the
    // first open slot whose ordinary card matches, else the last matching
    // joker.
    int slotForTap(const TablePosition& position, int bundle) const;
    bool canTap(const TablePosition& position, int bundle) const {
        return slotForTap(position, bundle) >= 0;
    }
    // A tap that collects (canTap must hold). Returns the cards it moved:
    // more than one when a key card sent the card under it on.
    int tap(TablePosition& position, int bundle) const;
    // The top card onto a chosen slot, as the genie plays (the caller checks
    // that it matches) or a prop's blast sends it to slot 0 (any kind).
    int collectInto(TablePosition& position, int bundle, int slot) const;

    bool canFlop(const TablePosition& position) const {
        return position.stockUsed < static_cast<int>(table_.stock.size());
    }
    void flop(TablePosition& position) const;
    int stockLeft(const TablePosition& position) const {
        return static_cast<int>(table_.stock.size()) - position.stockUsed;
    }

    bool cleared(const TablePosition& position) const;
    int cardsLeft(const TablePosition& position) const;
    bool anyTap(const TablePosition& position) const;
    // The game is lost once the stock is empty and no tap collects.
    bool stuck(const TablePosition& position) const {
        return !canFlop(position) && !anyTap(position) && !cleared(position);
    }

    // What the genie's planner sees of the position.
    AutomatorTable plannerView(const TablePosition& position) const;

private:
    int bundleSize(int bundle) const { return static_cast<int>(table_.bundles[bundle].size()); }

    const DealtTable& table_;
};
