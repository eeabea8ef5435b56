#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One dealt game as plain values, for the solver, the level report and the
// planner's recorded states: what the card factory dealt for a level, read
// back into kinds (1..13, 14 the joker).
// Invariants: the stock lists the cards in the order they are dealt (the
// first opens slot 0); bundle cards run from the top down; bit d of a
// bundle's key mask marks a key card at position d (0 = top).
struct DealtTable {
    static constexpr int kBundleCount = 7;
    static constexpr int kSlotCount = 3;

    std::vector<int> stock;
    std::array<std::vector<int>, kBundleCount> bundles;
    std::array<std::uint32_t, kBundleCount> keyMasks{};

    int tableCards() const;
    bool isKey(int bundle, int position) const { return (keyMasks[bundle] >> position) & 1u; }
};

// Deals a level's table with the game's own factory ("GameData/CardKeyData
// .plist" through the search paths), the 48-bit generator seeded with
// `seed`, so that a seed always gives the same deal. Makes and destroys the
// factory singleton and uses the process-wide generator: call it from one
// thread at a time, and not while a game's deal is under way.
DealtTable dealLevelTable(int levelTag, int taskTreasureTag, long seed);

// Reads a group text ("9-12-12-4-") into kinds.
std::vector<int> kindsOfGroup(const std::string& group);
