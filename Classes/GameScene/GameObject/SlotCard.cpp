/*
 * Builds a card place covered by a lock, then turns it into a playable open card and shows the
 * points won on it. Unlocking and later changes both hand the number and delay to the inherited
 * setCardNumber. Matching reads the inherited card kind and leaves the rule itself to GameManager.
 */
#include "GameScene/GameObject/SlotCard.h"

#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

SlotCard* SlotCard::slotCard(int number, bool faceUp) {
    return orv::createAutoreleased(new (std::nothrow) SlotCard(), &SlotCard::init, number, faceUp);
}

bool SlotCard::init(int number, bool faceUp) {
    if (!Card::init(number, faceUp))
        return false;
    // The face stays hidden under the lock until unlockSlotCardStart shows it again.
    getCardSprite()->setVisible(false);
    slotLockSprite_ = orv::Sprite::createWithSpriteFrameName("winningcard_bg.png");
    orv::Sprite* lock = orv::Sprite::createWithSpriteFrameName("winningcard_lock.png");
    lock->setPosition(27.5f, 41.5f);
    slotLockSprite_->addChild(lock);
    addChild(slotLockSprite_, 2);
    return true;
}

bool SlotCard::canCollectForCard(const Card* card) const {
    // The null test comes first, so a missing card is no match and its kind is never read.
    return card && GameManager::cardObjectTogetherForCardKind(getCardKind(), card->getCardKind());
}

void SlotCard::unlockSlotCardStart(int number, float delay) {
    orv::AudioEngine::getInstance()->playEffect("GameMusic/card_unlock.mp3");
    slotUnlock_ = true;
    setDisplayFront(true);
    getCardSprite()->setVisible(true);
    setCardNumber(number, false, delay);
    // The pointer is cleared with the removal, so a second unlock skips this block instead of
    // touching a sprite that may be gone.
    if (slotLockSprite_) {
        slotLockSprite_->removeFromParent();
        slotLockSprite_ = nullptr;
    }
}

void SlotCard::changeCardStart(int number, float delay) {
    setCardNumber(number, false, delay);
}

void SlotCard::addScoreEffect(int points) {
    if (scoreEffectLabel_) {
        scoreEffectLabel_->removeFromParent();
        scoreEffectLabel_ = nullptr;
    }
    char text[32];
    std::snprintf(text, sizeof text, "+%d", points);
    // The atlas begins at '+', which puts the digits 5 to 14 places after it.
    scoreEffectLabel_ = orv::LabelAtlas::create(text, "CoinLabelAtlas.png", 32, 32, '+');
    if (!scoreEffectLabel_)
        return;
    scoreEffectLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    scoreEffectLabel_->setPosition(0, -50);
    scoreEffectLabel_->setScale(0.32f);
    addChild(scoreEffectLabel_, 1);
    orv::LabelAtlas* label = scoreEffectLabel_;
    label->runAction(orv::Sequence::create({
        orv::DelayTime::create(0.8f),
        orv::Spawn::create(orv::MoveBy::create(1.0f, orv::Point(0, 5)), orv::FadeOut::create(1.0f)),
        orv::CallFunc::create([this, label] {
            // Clears the field only while it still names this label. If another label has taken
            // its place, that one must stay tracked so the next call can remove it.
            if (scoreEffectLabel_ == label)
                scoreEffectLabel_ = nullptr;
            label->removeFromParent();
        }),
    }));
}
