#pragma once

#include "GameScene/GameObject/Card.h"

namespace orv {
class LabelAtlas;
}

// One of the three open-card places of the flop. Locked, it shows a lock
// over an empty place; unlocked, its card is the open card that table cards
// are collected onto.
// Invariants: a locked slot hides its face and matches nothing; an unlocked
// slot that waits for its first card holds number 0 and matches nothing.
class SlotCard : public Card {
public:
    // Returns an autoreleased object, locked.
    static SlotCard* slotCard(int number, bool faceUp);

    bool init(int number, bool faceUp) override;

    // The lock image, a child of the slot while locked.
    virtual orv::Sprite* getSlotLockSprite() const { return slotLockSprite_; }
    virtual void setSlotLockSprite(orv::Sprite* sprite) { slotLockSprite_ = sprite; }
    virtual bool getSlotUnlock() const { return slotUnlock_; }
    virtual void setSlotUnlock(bool unlocked) { slotUnlock_ = unlocked; }
    virtual orv::LabelAtlas* getScoreEffectLabel() const { return scoreEffectLabel_; }
    virtual void setScoreEffectLabel(orv::LabelAtlas* label) { scoreEffectLabel_ = label; }

    // The matching rule between this slot's open card and `card`.
    bool canCollectForCard(const Card* card) const;
    // Opens the slot: face up and shown, the number set (drawn after the
    // delay), the lock removed. -1 opens it showing a card back.
    void unlockSlotCardStart(int number, float delay);
    // The open card becomes `number`; it is drawn after the delay.
    void changeCardStart(int number, float delay);
    // "+points" rising from the slot; replaces a label still showing.
    void addScoreEffect(int points);

protected:
    SlotCard() = default;

private:
    orv::Sprite* slotLockSprite_ = nullptr;
    bool slotUnlock_ = false;
    orv::LabelAtlas* scoreEffectLabel_ = nullptr;
};
