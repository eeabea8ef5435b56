#pragma once

#include "GameScene/GameObject/Card.h"

// A table card: one card of a bundle, with its place in it.
// Invariant: position 0 is the bundle's top card; both indexes read -1 until
// the bundle places the card.
class BundleCard : public Card {
public:
    // Returns an autoreleased object.
    static BundleCard* bundleCard(int number, bool faceUp);

    // Position in the bundle, 0 = top.
    virtual int getBundleCardIndex() const { return bundleCardIndex_; }
    virtual void setBundleCardIndex(int index) { bundleCardIndex_ = index; }
    // Which bundle, 0..6.
    virtual int getBundleIndex() const { return bundleIndex_; }
    virtual void setBundleIndex(int index) { bundleIndex_ = index; }

    // A card that moves or flips refuses to be collected.
    bool canCollectBundleCard() const { return !getMoveAnimation() && !getFlopAnimation(); }

protected:
    BundleCard() = default;

private:
    int bundleCardIndex_ = -1;
    int bundleIndex_ = -1;
};
