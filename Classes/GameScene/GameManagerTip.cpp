// The controller's calls into the hints (TipObject): which card is hinted,
// clearing the hint at every collect and flop, and the one-time joker
// reminder. Without a TipObject no card is hinted.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/Card.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/GameObject/TipObject.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"

namespace {

constexpr int kTipZOrder = 10;
constexpr int kReminderZOrder = 1100;
// The ticker runs in the first ten levels, the joker reminder in the first
// four (by the level's task treasure tag).
constexpr int kLastTickerTag = 10;
constexpr int kLastJokerReminderTag = 4;

int levelTag() {
    return UserManager::sharedUserManager()->gameModelGetGameTaskTreasureTag();
}

}  // namespace

const char* const GameManager::kJokerReminderText =
    "大鬼可以和任意牌进行搭配，请合理利用这一特性。";

void GameManager::tipObjectInit() {
    // A second call finds tipObject_ set and returns, so the layer is given one TipObject at most.
    if (!gameLayer_ || tipObject_)
        return;
    const int tag = levelTag();
    // The flag is true for tags 1 to 10. Tag 11, 0 or a negative tag still gets a TipObject, but
    // one created with false.
    TipObject* tips = TipObject::tipObject(tag >= 1 && tag <= kLastTickerTag);
    if (!tips)
        return;
    gameLayer_->addChild(tips, kTipZOrder);
    setTipObject(tips);
}

void GameManager::tipObjectRunAppearActionStart(float delay) {
    if (tipObject_)
        tipObject_->runAppearActionStart(delay);
}

Card* GameManager::tipObjectGetTipCard() const {
    // Collects come before flops: the flop's card is hinted only when no bundle has a top card
    // that can be collected.
    if (Card* card = tipObjectGetCollectTipCard())
        return card;
    return tipObjectGetFlopTipCard();
}

Card* GameManager::tipObjectGetCollectTipCard() const {
    if (!bundleObjects_)
        return nullptr;
    // The bundles are asked in array order and the first that can collect wins, so with several
    // collects open the lowest position is hinted.
    for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
        auto* bundle = static_cast<BundleObject*>(bundleObjects_->data()[i]);
        if (bundle->canCollectTopCard())
            return bundle->getTopCard();
    }
    return nullptr;
}

Card* GameManager::tipObjectGetFlopTipCard() const {
    if (!flopObject_ || flopObject_->getCurFlopCardCount() <= 0)
        return nullptr;
    return flopObject_->getTopCard();
}

// Bundle tops are returned only when their beTipState holds, but the fallback to the flop's top
// card is not checked. A non-null result therefore does not prove that a hint is running on that
// card.
Card* GameManager::tipObjectGetBeTipStateCard() const {
    if (bundleObjects_) {
        for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
            BundleCard* top = static_cast<BundleObject*>(bundleObjects_->data()[i])->getTopCard();
            if (top && top->beTipState())
                return top;
        }
    }
    return flopObject_ ? flopObject_->getTopCard() : nullptr;
}

void GameManager::tipObjectClearTipCard() {
    // The card's own action is ended whether or not there is a TipObject, so this half also works
    // when tipObjectInit created none.
    if (Card* card = tipObjectGetBeTipStateCard())
        card->runTipActionEnd();
    if (tipObject_)
        tipObject_->tipObjectClear();
}

void GameManager::tipObjectInterrupt() {
    if (tipObject_)
        tipObject_->tipObjectInterrupt();
}

void GameManager::tipObjectScheduleTipEnd() {
    if (tipObject_)
        tipObject_->scheduleTipEnd();
}

// Pausing ends the hinted card's action for good: tipObjectResume wakes the TipObject and the
// clock but does not start that action again. The clock is stopped here too, so each pause needs
// its matching resume.
void GameManager::tipObjectPause() {
    if (Card* card = tipObjectGetBeTipStateCard())
        card->runTipActionEnd();
    if (tipObject_)
        tipObject_->tipObjectPause();
    if (timeObject_)
        timeObject_->timeObjectPause();
}

void GameManager::tipObjectResume() {
    if (tipObject_)
        tipObject_->tipObjectResume();
    if (timeObject_)
        timeObject_->timeObjectResume();
}

// Only asks and changes nothing: the answer can stay true over several calls until
// remindGhostCardFunc sets ghostCardReminderShown_. In the bundles a joker counts only as the top
// card; one lying deeper is not reported.
bool GameManager::CheckGameStartGhostCard() {
    const int tag = levelTag();
    if (ghostCardReminderShown_ || tag < 1 || tag > kLastJokerReminderTag)
        return false;
    if (bundleObjects_) {
        for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
            BundleCard* top = static_cast<BundleObject*>(bundleObjects_->data()[i])->getTopCard();
            if (top && top->getCardKind() == kJokerKind)
                return true;
        }
    }
    return flopObject_ && flopObject_->flopObjectHasGhostCard();
}

void GameManager::remindGhostCardFunc(float delay) {
    if (ghostCardReminderShown_ || !gameLayer_)
        return;
    GameNewAlterNode* prompt =
        GameNewAlterNode::create(kJokerReminderText, this, kGameAlterNodeInformation);
    // The flag is set only once the prompt exists, so a failed create leaves the reminder to be
    // tried again later.
    if (!prompt)
        return;
    ghostCardReminderShown_ = true;
    gameLayer_->addChild(prompt, kReminderZOrder);
    prompt->show(delay);
}
