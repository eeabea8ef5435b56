#pragma once

#include <string>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {
class Array;
}

// Deals one game on the device, in card kinds (1..13, 14 the joker): a deck of
// 108 kinds is built, shuffled, given the level's extra jokers and cut into
// the stock (41 cards) and seven bundles whose sizes are 5, 6, 8, 10, 11, 13
// and 14 in an order shuffled per game; up to two key cards go at depths the
// level's entry in "GameData/CardKeyData.plist" allows. The two tutorial games
// (level tags -4 and -3) use fixed layouts without keys.
//
// Group strings hold kinds each followed by "-" ("9-12-12-4-"). Key strings
// are "-1" (no key), one depth "d", or two depths of keys in the same bundle
// "d+e"; depth d is the card at position d - 1 from the top of its bundle.
// Invariants after a deal: 8 groups (index 0 the stock, 1..7 the bundles 0..6)
// holding 108 cards together, and a key depth never exceeds its bundle's size.
// Dealing draws from the 48-bit generator, seeded with the time when the
// factory is made; nothing of it is stored.
class GameCardsFactory : public orv::Ref {
public:
    // Made and initialised on first use.
    static GameCardsFactory* getInstance();
    static void destoryInstance();

    virtual bool init();

    void lazyCreateCardsData(int levelTag, int taskTreasureTag);

    // Group 0.
    std::string getFlopCardsData() const;
    // Group i + 1 and key i for bundle i in 0..6; an empty text outside that.
    std::string getBundleCardsData(int i) const;
    std::string getBundleKeyData(int i) const;

    // Takes the first `count` kinds off the deck, each followed by the
    // separator ("-" when empty).
    std::string getCardsDataString(int count, const std::string& separator = "-");

    // Jokers added on top of the deck's four for a task treasure tag.
    static int getExtraJoke(int taskTreasureTag);

    int getLevelTag() const { return levelTag_; }
    int getTaskTreasureTag() const { return taskTreasureTag_; }
    int getExtraJokerCount() const { return extraJokers_; }
    // The key table as read from the data file: one text per level, indexed by
    // level tag - 1. Borrowed.
    orv::Array* getKeyTable() const { return keyTable_; }
    // Replaces the key table (a level editor or a test). Retains the table.
    void setKeyTable(orv::Array* table);

    // One key range "low-high" of a key table entry: depths from low up to,
    // not including, high (low itself when high equals low).
    struct KeyRange {
        int low = 0;
        int high = 0;
        int deepest() const { return high > low ? high - 1 : low; }
    };
    // The ranges of a key table entry: one or two ranges joined by "+". False,
    // with the reason in `error`, when the entry is not of that form or asks
    // for a depth the bundle sizes cannot always hold.
    bool readKeyEntry(const std::string& entry, std::vector<KeyRange>& ranges,
                      std::string& error) const;

protected:
    GameCardsFactory();
    ~GameCardsFactory() override;

private:
    void createCardsData();
    void disorderCardsData();
    void divideCardsToGroups();
    void createKeysData(int levelTag);
    void setTutorialGroups(const char* stock, const char* const bundles[7]);
    void resetKeys();
    int bundleSize(int i) const;
    int randomDepth(const KeyRange& range) const;
    int pickBundle(int depth, int excluded) const;
    void logLayout() const;

    int levelTag_ = 0;
    int taskTreasureTag_ = 0;
    int extraJokers_ = 0;
    orv::Array* deck_ = nullptr;
    orv::Array* groups_ = nullptr;
    orv::Array* keyTable_ = nullptr;
    orv::Array* bundleSizes_ = nullptr;
    orv::Array* bundleKeys_ = nullptr;
};
