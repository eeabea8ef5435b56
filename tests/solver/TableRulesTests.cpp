#include <gtest/gtest.h>

#include "Solver/TableRules.h"

namespace {

DealtTable tableOf(std::vector<int> stock, std::array<std::vector<int>, 7> bundles,
                   std::array<std::uint32_t, 7> keys = {}) {
    DealtTable table;
    table.stock = std::move(stock);
    table.bundles = std::move(bundles);
    table.keyMasks = keys;
    return table;
}

TEST(TableRules, ATapGoesWhereTheFlopSendsIt) {
    struct Case {
        const char* name;
        std::array<std::int8_t, 3> slots;
        int unlocked;
        int card;
        int slot;
    };
    const Case cases[] = {
        {"the first ordinary match", {9, 5, 7}, 3, 6, 1},
        {"an ordinary card before a joker", {14, 7, 0}, 2, 6, 1},
        {"the last of several jokers", {14, 14, 2}, 3, 6, 1},
        {"king and ace connect", {13, 0, 0}, 1, 1, 0},
        {"a locked slot takes nothing", {9, 5, 0}, 1, 6, -1},
        {"a card back takes nothing, not even a joker", {0, 0, 0}, 2, 14, -1},
    };
    for (const Case& c : cases) {
        const DealtTable table = tableOf({1}, {{{c.card}, {}, {}, {}, {}, {}, {}}});
        const TableRules rules(table);
        TablePosition position;
        position.slots = c.slots;
        position.unlocked = static_cast<std::int8_t>(c.unlocked);
        EXPECT_EQ(rules.slotForTap(position, 0), c.slot) << c.name;
    }
}

TEST(TableRules, KeysOpenTheNextSlot) {
    // A key with cards under it sends the next card to the new slot,
    // whatever its kind; a key that is the bundle's last card opens the
    // slot on a stock card, or on a card back when the stock is empty.
    const DealtTable table =
        tableOf({5, 11, 12}, {{{6, 1, 9}, {4}, {7}, {}, {}, {}, {}}}, {{1u, 1u, 1u, 0, 0, 0, 0}});
    const TableRules rules(table);
    TablePosition position = rules.start();
    ASSERT_EQ(position.slots[0], 5);
    EXPECT_EQ(rules.tap(position, 0), 2) << "the key and the card it sent on";
    EXPECT_EQ(position.unlocked, 2);
    EXPECT_EQ(position.slots[0], 6);
    EXPECT_EQ(position.slots[1], 1);
    EXPECT_EQ(position.taken[0], 2);
    // Bundle 2's key, its last card, opens slot 2 on the next stock card.
    rules.tap(position, 2);
    EXPECT_EQ(position.unlocked, 3);
    EXPECT_EQ(position.slots[0], 7);
    EXPECT_EQ(position.slots[2], 11);
    EXPECT_EQ(rules.stockLeft(position), 1);
    // With every slot open a key opens nothing.
    TablePosition full = position;
    full.slots = {5, 0, 0};
    rules.tap(full, 1);
    EXPECT_EQ(full.unlocked, 3);
    EXPECT_EQ(full.slots[0], 4);
    // A flop deals onto every open slot while the stock lasts.
    rules.flop(position);
    EXPECT_EQ(position.slots[0], 12);
    EXPECT_EQ(position.slots[1], 1) << "the stock ran out";
    EXPECT_FALSE(rules.canFlop(position));

    const DealtTable empty =
        tableOf({5}, {{{4}, {}, {}, {}, {}, {}, {}}}, {{1u, 0, 0, 0, 0, 0, 0}});
    const TableRules emptyRules(empty);
    TablePosition last = emptyRules.start();
    emptyRules.tap(last, 0);
    EXPECT_EQ(last.unlocked, 2);
    EXPECT_EQ(last.slots[1], 0) << "a card back until the next flop";
}

}  // namespace
