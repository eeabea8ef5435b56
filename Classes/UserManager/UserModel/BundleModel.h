#pragma once

#include <string>

#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// One of the seven stacks of table cards of the game being played. The
// cards and keys come from the card factory's deal of the level; coins and
// the treasure's name and mission flag from one element of the card-data
// reply's "BundleObject".
// Invariants: the card list holds card kinds as string objects, the first
// being the top card (position 0 of the bundle); the background tag follows from the card count;
// the treasure tag is drawn once, when the record is built.
class BundleModel : public orv::Ref {
public:
    // Returns an autoreleased object. The factory must have dealt the level
    // (GameCardsFactory::lazyCreateCardsData).
    static BundleModel* createBundleModel(int index, orv::Dictionary* dict);
    ~BundleModel() override;

    virtual bool initBundleModel(int index, orv::Dictionary* dict);

    virtual int getBundleIndex() const { return bundleIndex_; }
    virtual int getBundleBgTag() const { return bundleBgTag_; }
    virtual int getBundleInitCardsCount() const { return bundleInitCardsCount_; }
    virtual orv::Array* getBundleCardsArray() const { return bundleCardsArray_; }
    virtual orv::Array* getBundleKeysArray() const { return bundleKeysArray_; }
    virtual int getBundleCoin() const { return bundleCoin_; }
    virtual int getBundleTreasureTag() const { return bundleTreasureTag_; }
    virtual bool getBundleIsMissionTreasure() const { return bundleIsMissionTreasure_; }
    virtual const std::string& getBundleTreasureName() const { return bundleTreasureName_; }
    virtual bool getBundleClearAllCards() const { return bundleClearAllCards_; }
    // Set at the end of a game in which this bundle's treasure was won.
    virtual void setBundleClearAllCards(bool won) { bundleClearAllCards_ = won; }

    // The treasure tag when the treasure was won, otherwise -1.
    int getBundleAwardTag() const;

    // The background picture number for a bundle of `cardCount` cards.
    static int bundleBgTagForCardCount(int cardCount);
    // A treasure tag for resource version `version`: 1000 + int(r x 15),
    // int(r x 40) or int(r x 55) for versions 0, 1, 2; 0 for any other.
    static int randomTreasureTagForVersion(int version);

protected:
    BundleModel() = default;

private:
    int bundleIndex_ = 0;
    int bundleBgTag_ = 1;
    int bundleInitCardsCount_ = 0;
    orv::Array* bundleCardsArray_ = nullptr;
    orv::Array* bundleKeysArray_ = nullptr;
    int bundleCoin_ = 0;
    int bundleTreasureTag_ = 0;
    bool bundleIsMissionTreasure_ = false;
    std::string bundleTreasureName_;
    bool bundleClearAllCards_ = false;
};
