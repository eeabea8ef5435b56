#include "Solver/DealtTable.h"

#include <string>

#include "GameCardsFactory.h"
#include "orv/platform/Random.h"

int DealtTable::tableCards() const {
    int cards = 0;
    for (const auto& bundle : bundles)
        cards += static_cast<int>(bundle.size());
    return cards;
}

std::vector<int> kindsOfGroup(const std::string& group) {
    std::vector<int> kinds;
    int value = 0;
    bool inNumber = false;
    for (char c : group) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            inNumber = true;
        } else if (inNumber) {
            kinds.push_back(value);
            value = 0;
            inNumber = false;
        }
    }
    if (inNumber)
        kinds.push_back(value);
    return kinds;
}

namespace {

// A key text is "-1", "d" or "d+e"; depth d is position d - 1.
std::uint32_t keyMaskOf(const std::string& keys) {
    std::uint32_t mask = 0;
    if (keys.empty() || keys[0] == '-')
        return mask;
    for (int depth : kindsOfGroup(keys)) {
        if (depth >= 1 && depth <= 32)
            mask |= 1u << (depth - 1);
    }
    return mask;
}

}  // namespace

DealtTable dealLevelTable(int levelTag, int taskTreasureTag, long seed) {
    DealtTable table;
    // A fresh factory: the one the game keeps shuffles the bundle sizes on
    // from the order the last deal left.
    GameCardsFactory::destoryInstance();
    GameCardsFactory* factory = GameCardsFactory::getInstance();
    if (!factory)
        return table;
    // The factory seeds the generator with the clock when it is made; the
    // deal is reproducible only when seeded after that.
    orv::random::srand48(seed);
    factory->lazyCreateCardsData(levelTag, taskTreasureTag);
    table.stock = kindsOfGroup(factory->getFlopCardsData());
    for (int i = 0; i < DealtTable::kBundleCount; ++i) {
        table.bundles[i] = kindsOfGroup(factory->getBundleCardsData(i));
        table.keyMasks[i] = keyMaskOf(factory->getBundleKeyData(i));
    }
    GameCardsFactory::destoryInstance();
    return table;
}
