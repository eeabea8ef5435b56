#pragma once

#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

// How a card left the table for a flop slot.
enum CardCollectType : int {
    // A new record, not yet sent anywhere.
    kCardCollectUnset = -1,
    // Collected by the player or the genie's auto-play.
    kCardCollectTaken = 0,
    // Blown up by a prop; it goes to slot 0 whatever its kind.
    kCardCollectExploded = 1,
};

// One collect or blast travelling from the table to a flop slot: which
// bundle gave the card, which slot takes it, where both lie, the card's
// number and functions, and how long its flight takes.
// Invariant: a new record reads bundle -1, type kCardCollectUnset, slot -1,
// number -1 and functions -1, with zero positions and flight time.
class CardCollectModel : public orv::Ref {
public:
    // Returns an autoreleased object.
    static CardCollectModel* createCardCollectModel();

    virtual bool init();

    // Spelled so: the bundle the card came from.
    virtual int getBunldeIndex() const { return bundleIndex_; }
    virtual void setBunldeIndex(int index) { bundleIndex_ = index; }
    // Kept for the record's layout; no flow sets it.
    virtual bool getNeedFlopNextBundleCard() const { return needFlopNextBundleCard_; }
    virtual void setNeedFlopNextBundleCard(bool value) { needFlopNextBundleCard_ = value; }
    virtual CardCollectType getCardCollectType() const { return cardCollectType_; }
    virtual void setCardCollectType(CardCollectType type) { cardCollectType_ = type; }
    virtual int getSlotIndexToCollect() const { return slotIndexToCollect_; }
    virtual void setSlotIndexToCollect(int slot) { slotIndexToCollect_ = slot; }
    // World position of the receiving slot.
    virtual const orv::Point& getSlotPositionToCollect() const { return slotPositionToCollect_; }
    virtual void setSlotPositionToCollect(const orv::Point& position) {
        slotPositionToCollect_ = position;
    }
    virtual int getCardNumber() const { return cardNumber_; }
    virtual void setCardNumber(int number) { cardNumber_ = number; }
    virtual int getCardFunction() const { return cardFunction_; }
    virtual void setCardFunction(int flags) { cardFunction_ = flags; }
    // Seconds until the flying card lands; written by its animation.
    virtual float getCardMoveTime() const { return cardMoveTime_; }
    virtual void setCardMoveTime(float seconds) { cardMoveTime_ = seconds; }
    // Where the card lay on the table, in world space.
    virtual const orv::Point& getCardWorldPosition() const { return cardWorldPosition_; }
    virtual void setCardWorldPosition(const orv::Point& position) { cardWorldPosition_ = position; }
    // Set by scoring when the collect earns a multiplier prop.
    virtual bool getNeedGenerateMultiProps() const { return needGenerateMultiProps_; }
    virtual void setNeedGenerateMultiProps(bool value) { needGenerateMultiProps_ = value; }

protected:
    CardCollectModel() = default;

private:
    int bundleIndex_ = -1;
    bool needFlopNextBundleCard_ = false;
    CardCollectType cardCollectType_ = kCardCollectUnset;
    int slotIndexToCollect_ = -1;
    orv::Point slotPositionToCollect_;
    int cardNumber_ = -1;
    int cardFunction_ = -1;
    float cardMoveTime_ = 0;
    orv::Point cardWorldPosition_;
    bool needGenerateMultiProps_ = false;
};
