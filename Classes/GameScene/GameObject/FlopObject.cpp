/*
 * Runs the stock and the three slots it deals onto. flopCardsArray_ holds the stock with its top
 * card last, and the first curUnlockSlotCount_ slots are the open ones; dealing, matching and
 * unlocking rest on these two orders. A dealt card leaves the array at once and flies on as a
 * child of flopNode_, while its slot takes over the number. When dealing empties the stock, a
 * check repeated each second first brings in the level's additional cards, if any, and later
 * reports that no move is left. On victory the same dealing drains the stock while points are
 * counted, then the exit runs.
 */
#include "GameScene/GameObject/FlopObject.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <string>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/Card.h"
#include "GameScene/GameObject/CardCollectModel.h"
#include "GameScene/GameObject/SlotCard.h"
#include "HelperClass/AnimationStrong.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/FlopModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AnimationCache.h"

namespace {

// Both layers start at y 110. The stock slides as a whole layer, from 110 to -10, while each slot
// card moves from 255 to 135 inside its own layer; either way the cards come to rest at 245 in
// this node.
const orv::Point kLayerPosition(0, 110);
const orv::Point kStockCardPosition(190, 255);
constexpr int kSlotCount = 3;
constexpr float kSlowSlideHeight = 120.0f;
const char* const kCoolingKey = "flopCooling";
const char* const kAddScoreKey = "flopAddScore";
// Stock cards of one tilt lie exactly on each other: below this many of
// them a card of that tilt no longer shows, not even at its soft edges.
constexpr int kStockLayersShown = 4;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

int kindAt(orv::Array* kinds, std::size_t index) {
    auto* kind = dynamic_cast<orv::String*>(kinds->data()[index]);
    return kind ? kind->intValue() : 0;
}

// Works on the director's shared dispatcher, not just on this node, so each switching off needs a
// matching switching on.
void setTouchDispatch(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

}  // namespace

FlopObject* FlopObject::createFlopObject(FlopModel* model) {
    return orv::createAutoreleased(new (std::nothrow) FlopObject(), &FlopObject::initFlopObject,
                                   model);
}

FlopObject::~FlopObject() {
    ORV_SAFE_RELEASE(flopCardsArray_);
    ORV_SAFE_RELEASE(slotCardsArray_);
    ORV_SAFE_RELEASE(additionCardsArray_);
}

bool FlopObject::initFlopObject(FlopModel* model) {
    if (!ORV_CHECK(model != nullptr, "翻牌区没有数据") || !Node::init())
        return false;
    registerJokerAnimation();
    setPosition(-10, 10);
    orv::Array* kinds = model->getFlopInitCardsArray();
    useAdditionalProps_ = model->getFlopUseAdditionalCardsProps();
    setAdditionCardsArray(useAdditionalProps_ ? model->getAdditionCardsArray() : nullptr);
    const int size = kinds ? static_cast<int>(kinds->count()) : 0;
    orgFlopCardCount_ = size;
    curFlopCardCount_ = size;

    flopNode_ = orv::Node::create();
    flopNode_->setPosition(kLayerPosition);
    // One above the slot layer's 3, so that a dealt card, still a child of this layer, passes over
    // the slots.
    addChild(flopNode_, 4);
    setFlopCardsArray(orv::Array::createWithCapacity(static_cast<std::size_t>(size)));
    // The first kind of the level's list ends on top and is dealt first.
    for (int i = size - 1; i >= 0; --i) {
        // Kinds 5, 9, 2 are added as 2, 9, 5; the 5 is then the last object, which getTopCard()
        // returns.
        Card* card = newOneCard(GameManager::cardObjectAppendSuit(kindAt(kinds, i)));
        flopNode_->addChild(card, 1);
        flopCardsArray_->addObject(card);
    }
    updateStockVisibility();
    if (remainCardLabelVisible_)
        setRemainCardLabelVisible(true);

    slotNode_ = orv::Node::create();
    slotNode_->setPosition(kLayerPosition);
    addChild(slotNode_, 3);
    setSlotCardsArray(orv::Array::createWithCapacity(kSlotCount));
    for (int i = 0; i < kSlotCount; ++i) {
        SlotCard* slot = SlotCard::slotCard(-1, false);
        slot->setCardInstanceType(kCardObjectSlot);
        slot->setPosition(260.0f + 70.0f * static_cast<float>(i), 255);
        slotNode_->addChild(slot);
        slotCardsArray_->addObject(slot);
    }
    return true;
}

void FlopObject::registerJokerAnimation() {
    orv::AnimationCache* cache = orv::AnimationCache::getInstance();
    // The key must be spelled the same here and below, or the lookup would miss and every new
    // object would add the animation again.
    if (cache->animationByName("kCardJokerAniamtion"))
        return;
    cache->addAnimation(
        AnimationStrong::animationWithFrameString("Card_Joker", 1, 17, 1 / 16.0f, false),
        "kCardJokerAniamtion");
}

void FlopObject::setFlopCardsArray(orv::Array* cards) {
    // Retaining before releasing keeps the array alive when the one already held is passed in
    // again. The other two setters follow the same order.
    ORV_SAFE_RETAIN(cards);
    ORV_SAFE_RELEASE(flopCardsArray_);
    flopCardsArray_ = cards;
}

void FlopObject::setSlotCardsArray(orv::Array* slots) {
    ORV_SAFE_RETAIN(slots);
    ORV_SAFE_RELEASE(slotCardsArray_);
    slotCardsArray_ = slots;
}

void FlopObject::setAdditionCardsArray(orv::Array* kinds) {
    ORV_SAFE_RETAIN(kinds);
    ORV_SAFE_RELEASE(additionCardsArray_);
    additionCardsArray_ = kinds;
}

void FlopObject::setRemainCardLabelVisible(bool visible) {
    remainCardLabelVisible_ = visible;
    // The label is made when first shown. As a child of the stock layer it slides with the cards,
    // and z order 2 keeps it above the resting ones at 1.
    if (visible && !remainCardLabel_ && flopNode_) {
        remainCardLabel_ = orv::LabelBMFont::create("", "Fnt_Cooper.fnt");
        remainCardLabel_->setPosition(190, 210);
        flopNode_->addChild(remainCardLabel_, 2);
    }
    if (remainCardLabel_)
        remainCardLabel_->setVisible(visible);
    updateRemainLabel();
}

void FlopObject::updateRemainLabel() {
    if (remainCardLabel_)
        remainCardLabel_->setString(std::to_string(curFlopCardCount_));
}

// --- stock ------------------------------------------------------------------------

Card* FlopObject::newOneCard(int number) {
    Card* card = Card::card(number, false);
    card->setCardInstanceType(kCardObjectStock);
    card->setPosition(kStockCardPosition);
    // Gives a whole tilt from -4 to 4 degrees; 0 comes up twice as often as any other, since both
    // signs lead to it. updateStockVisibility() groups cards by exact tilt, so fractional angles
    // would defeat it.
    const int sign = orv::random::arc4random() % 2 == 0 ? 1 : -1;
    const int size = static_cast<int>(orv::random::arc4random() % 5);
    card->setRotation(static_cast<float>(sign * size));
    return card;
}

void FlopObject::updateStockVisibility() {
    if (!flopCardsArray_)
        return;
    // Tilts are whole degrees within a few of upright.
    std::map<float, int> above;
    // Goes from the top down, counting per tilt: the first four cards read 0 to 3 and show, the
    // fifth reads 4 and is hidden. It has to run after each change to the array, since dealing one
    // of the four uncovers the fifth.
    for (std::size_t i = flopCardsArray_->count(); i-- > 0;) {
        auto* card = static_cast<Card*>(flopCardsArray_->data()[i]);
        card->setVisible(above[card->getRotation()]++ < kStockLayersShown);
    }
}

Card* FlopObject::getTopCard() const {
    return flopCardsArray_ ? static_cast<Card*>(flopCardsArray_->lastObject()) : nullptr;
}

void FlopObject::removeTopCard() {
    if (flopCardsArray_->count() == 0)
        return;
    removeOneCard(static_cast<int>(flopCardsArray_->count()) - 1);
}

void FlopObject::removeOneCard(int index) {
    if (!ORV_CHECK(index >= 0 && static_cast<std::size_t>(index) < flopCardsArray_->count(),
                   "out of range"))
        return;
    auto* card = static_cast<Card*>(flopCardsArray_->data()[static_cast<std::size_t>(index)]);
    card->removeFromParent();
    flopCardsArray_->removeObjectAtIndex(static_cast<std::size_t>(index));
    updateStockVisibility();
    curFlopCardCount_ = static_cast<int>(flopCardsArray_->count());
    updateRemainLabel();
}

bool FlopObject::containsTouchLocation(orv::Touch* touch) const {
    Card* top = getTopCard();
    return top && top->containsTouchLocation(touch);
}

// True during the interval after a deal, the entrance and the exit. No step of the exit clears
// disappearAnimation_, so the answer stays true after the exit has ended.
bool FlopObject::isFlopOjectRunningAnimation() const {
    return flopCardIcing_ || appearAnimation_ || disappearAnimation_;
}

void FlopObject::insertOneCard(int number) {
    Card* card = newOneCard(number);
    flopNode_->addChild(card, 1);
    flopCardsArray_->addObject(card);
    updateStockVisibility();
    orgFlopCardCount_ += 1;
    curFlopCardCount_ += 1;
    updateRemainLabel();
}

void FlopObject::insertCards(orv::Array* kinds) {
    if (!kinds)
        return;
    // Unlike the initial stock, the list is added forwards: kinds 3, 7 leave the 7 on top, to be
    // dealt first.
    for (std::size_t i = 0; i < kinds->count(); ++i)
        insertOneCard(GameManager::cardObjectAppendSuit(kindAt(kinds, i)));
}

// --- dealing -------------------------------------------------------------------------

void FlopObject::startCooling() {
    flopCardIcing_ = true;
    // A newer deal restarts the interval.
    unschedule(kCoolingKey);
    scheduleOnce([this](float) { flopCardIcing_ = false; }, kCoolingKey, flopIterval_);
}

void FlopObject::runFlopCardToSlot(int slot) {
    Card* top = getTopCard();
    SlotCard* target = getSlotCard(slot);
    if (!top || !target)
        return;
    startCooling();
    const int number = top->getCardNumber();
    // Lifts the flying card over the stock cards at 1 and the count label at 2. Its goal is
    // converted from world space because it flies as a child of flopNode_.
    flopNode_->reorderChild(top, 100);
    top->runFlopCardToSlotStart(flopNode_->convertToNodeSpace(target->getCardWorldPos()));
    // The flying card stays on the stock layer until it removes itself.
    flopCardsArray_->removeLastObject();
    updateStockVisibility();
    target->setCardNumber(number, false, 0.4f);
    curFlopCardCount_ = static_cast<int>(flopCardsArray_->count());
    updateRemainLabel();
    // The victory count-up empties the stock through this same path and must not start the no-move
    // check.
    if (curFlopCardCount_ == 0 &&
        UserManager::sharedUserManager()->gameModelGetGameEndType() != kGameEndVictory)
        scheduleGameOverStart();
}

void FlopObject::runFlopCardStart() {
    // runFlopCardToSlot() lowers curFlopCardCount_ on each pass, so the loop also ends with the
    // stock: two cards and three open slots fill slots 0 and 1.
    for (int i = 0; i < curUnlockSlotCount_ && curFlopCardCount_ > 0; ++i)
        runFlopCardToSlot(i);
}

void FlopObject::unlockCardSlotStart(int slot, float delay, bool fromStock, int number) {
    if (curUnlockSlotCount_ >= kSlotCount)
        return;
    if (!ORV_CHECK(slot >= 0 && slot < kSlotCount, "out of range"))
        return;
    SlotCard* target = getSlotCard(slot);
    // Slots have to be opened in order, at the index indexForReadyUnlock() gives, because the
    // loops over open slots run from 0 up to this count. Opening slot 2 right after slot 0 would
    // make slot 1 count as open instead.
    curUnlockSlotCount_ += 1;
    // A key card collected while the stock is empty opens its slot all the
    // same: it shows a card back and takes the next card dealt onto it.
    Card* top = fromStock ? getTopCard() : nullptr;
    // The top card's number is read before runFlopCardToSlot() deals that card away. The number
    // argument counts only when no stock card is used.
    target->unlockSlotCardStart(top ? top->getCardNumber() : number, delay);
    if (top)
        runFlopCardToSlot(slot);
}

void FlopObject::flopFirstCard(float delay) {
    if (!isFirstFlopCard_)
        return;
    isFirstFlopCard_ = false;
    unlockCardSlotStart(0, delay, true, -1);
}

// --- slots -------------------------------------------------------------------------------

SlotCard* FlopObject::getSlotCard(int slot) const {
    if (!slotCardsArray_ || slot < 0 || static_cast<std::size_t>(slot) >= slotCardsArray_->count())
        return nullptr;
    return static_cast<SlotCard*>(slotCardsArray_->data()[static_cast<std::size_t>(slot)]);
}

bool FlopObject::slotCoveredByGhostHand(int slot) const {
    return (slot == 1 && ghostHandAffectSlot2_) || (slot == 2 && ghostHandAffectSlot3_);
}

// Returns the first open slot that matches, keeping jokers for last: a joker slot is only noted,
// and used if no ordinary slot is found. An ordinary match under a ghost hand is passed over and
// also drops a joker noted so far. With a joker in slot 0, a covered match in slot 1 and no match
// in slot 2, the result is -1, not 0.
int FlopObject::indexForCollectCard(const Card* card) const {
    if (!card)
        return -1;
    int joker = -1;
    for (int i = 0; i < curUnlockSlotCount_; ++i) {
        SlotCard* slot = getSlotCard(i);
        if (!slot->canCollectForCard(card))
            continue;
        if (slot->getCardKind() == kJokerKind) {
            joker = i;
            continue;
        }
        if (slotCoveredByGhostHand(i)) {
            joker = -1;
            continue;
        }
        return i;
    }
    return joker;
}

int FlopObject::indexForReadyUnlock() const {
    return curUnlockSlotCount_ < kSlotCount ? curUnlockSlotCount_ : -1;
}

bool FlopObject::flopObjectHasGhostCard() const {
    for (int i = 0; i < curUnlockSlotCount_; ++i) {
        if (getSlotCard(i)->getCardKind() == kJokerKind)
            return true;
    }
    return false;
}

orv::Point FlopObject::getSlotPosition(int slot) const {
    SlotCard* card = getSlotCard(slot);
    if (!ORV_CHECK(card != nullptr, "out of range"))
        return orv::Point();
    return card->getCardWorldPos();
}

// The card's flight time serves as the delay, so it must be written to the record before this
// call.
void FlopObject::changeCard(CardCollectModel* model) {
    if (model)
        changeCard(model->getSlotIndexToCollect(), model->getCardNumber(),
                   model->getCardMoveTime());
}

void FlopObject::changeCard(int slot, int number, float delay) {
    SlotCard* card = getSlotCard(slot);
    if (ORV_CHECK(card != nullptr, "out of range"))
        card->changeCardStart(number, delay);
}

void FlopObject::addScoreEffect(int slot, int points) {
    if (SlotCard* card = getSlotCard(slot))
        card->addScoreEffect(points);
}

void FlopObject::hideSomeSlotCards(int from) {
    // One flag stands for all slots, so a second hide before a show does nothing, even with a
    // lower start. Both calls need the same start: hiding from 1 and showing from 2 would leave
    // slot 1 hidden with the flag cleared.
    if (isHideSlotCards_)
        return;
    for (int i = std::max(from, 0); i < kSlotCount; ++i)
        getSlotCard(i)->setVisible(false);
    isHideSlotCards_ = true;
}

void FlopObject::showSomeSlotCards(int from) {
    if (!isHideSlotCards_)
        return;
    for (int i = std::max(from, 0); i < kSlotCount; ++i)
        getSlotCard(i)->setVisible(true);
    isHideSlotCards_ = false;
}

void FlopObject::affectSlotCardByGhostHand(int which, float seconds) {
    if (ORV_CHECK(which == 1 || which == 2, "out of range")) {
        (which == 1 ? ghostHandAffectSlot2_ : ghostHandAffectSlot3_) = true;
        // Slot index 1 goes with the members named Slot2, and index 2 with those named Slot3. The
        // reference makes the new sprite land in the member itself, where removeGhostHand() looks
        // for it.
        orv::Sprite*& hand = which == 1 ? ghostHandSlot2_ : ghostHandSlot3_;
        if (!hand) {
            hand = orv::Sprite::createWithSpriteFrameName("disaster_ghosthand.png");
            hand->setScale(0.85f);
            getSlotCard(which)->addChild(hand, 10);
            hand->runAction(orv::RepeatForever::create(
                orv::Sequence::create(orv::ScaleTo::create(0.7f, 1.0f),
                                      orv::ScaleTo::create(which == 1 ? 0.7f : 0.8f, 0.85f))));
        }
        runAction(orv::Sequence::create(
            orv::DelayTime::create(seconds < 0 ? 0 : seconds),
            orv::CallFunc::create([this, which] { removeGhostHand(which); })));
    }
    if (GameManager* manager = game())
        manager->timeObjectResumeTime();
}

void FlopObject::removeGhostHand(int which) {
    (which == 1 ? ghostHandAffectSlot2_ : ghostHandAffectSlot3_) = false;
    orv::Sprite*& hand = which == 1 ? ghostHandSlot2_ : ghostHandSlot3_;
    if (hand) {
        hand->removeFromParent();
        hand = nullptr;
    }
    GameManager* manager = game();
    // The monster is hidden only when neither hand is left, so the first of two to end does not
    // send it away.
    if (manager && !ghostHandSlot2_ && !ghostHandSlot3_)
        manager->disasterObjectHideMonster();
}

// --- no-move check ---------------------------------------------------------------------

void FlopObject::scheduleGameOverStart() {
    if (haveScheduleGameOver_)
        return;
    haveScheduleGameOver_ = true;
    schedule(orv_schedule_selector(FlopObject::scheduleGameOverCheck), 1.0f);
}

void FlopObject::scheduleGameOverStop() {
    haveScheduleGameOver_ = false;
    unschedule(orv_schedule_selector(FlopObject::scheduleGameOverCheck));
}

void FlopObject::scheduleGameOverCheck(float dt) {
    static_cast<void>(dt);
    // Tested first, so that the additional cards come before any verdict. Clearing the flag lets
    // them come once, and the check rests until it is started again.
    if (useAdditionalProps_) {
        useAdditionalProps_ = false;
        scheduleGameOverStop();
        showAdditionCards();
        return;
    }
    // Each early return from here on leaves the timer running, so the question is put again a
    // second later.
    if (curFlopCardCount_ > 0)
        return;
    GameManager* manager = game();
    if (!manager || !manager->commonInterfaceIsEnableUserGameLogicHandle())
        return;
    if (manager->additionalCardsObjectGetRemainCardsCount() > 0)
        return;
    if (manager->commonIsFlopObjectAndBundleObjectRunningAnimation())
        return;
    if (manager->getCollectionCardNum() > 0)
        return;
    if (!manager->bundleObjectCanCollectCard())
        manager->flopObjectUserOverCards();
}

void FlopObject::showAdditionCards() {
    setTouchDispatch(false);
    // Puts the layer back up at y 110, so that the slide below brings it down to -10 again.
    flopNode_->setPosition(kLayerPosition);
    const std::size_t count = additionCardsArray_ ? additionCardsArray_->count() : 0;
    std::size_t below = 0;
    // The list is walked backwards and inserted from the bottom up. With additional kinds A, B and
    // a bought card X, the array becomes B, A, X: X is dealt first, then A, then B.
    for (std::size_t n = count; n-- > 0;) {
        Card* card = newOneCard(GameManager::cardObjectAppendSuit(kindAt(additionCardsArray_, n)));
        card->updateCardBackImage(true);
        flopNode_->addChild(card, 1);
        // Below any extra cards bought meanwhile, which stay on top.
        flopCardsArray_->insertObject(card, below++);
    }
    updateStockVisibility();
    // Extra cards bought before the additional stock came stay counted.
    curFlopCardCount_ = static_cast<int>(flopCardsArray_->count());
    orgFlopCardCount_ = curFlopCardCount_;
    updateRemainLabel();
    flopNode_->runAction(orv::Sequence::create({
        orv::MoveBy::create(0.3f, orv::Point(0, -kSlowSlideHeight)),
        orv::DelayTime::create(0.3f),
        orv::CallFunc::create([this] {
            setTouchDispatch(true);
            // Nothing came: the check has to go on, or the game could never
            // end for want of moves.
            if (curFlopCardCount_ == 0)
                scheduleGameOverStart();
        }),
    }));
}

// --- entrance, exit, victory -------------------------------------------------------------

float FlopObject::runAppearActionStart(float delay) {
    if (delay < 0)
        delay = 0;
    appearAnimation_ = true;
    flopNode_->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        orv::MoveBy::create(0.3f, orv::Point(0, -kSlowSlideHeight)),
        orv::DelayTime::create(1.0f),
        orv::CallFunc::create([this] { appearAnimation_ = false; }),
    }));
    for (int i = 0; i < kSlotCount; ++i) {
        getSlotCard(i)->runAction(
            orv::Sequence::create(orv::DelayTime::create(delay + static_cast<float>(i + 1) * 0.3f),
                                  orv::EaseExponentialOut::create(orv::MoveBy::create(
                                      0.4f, orv::Point(0, -kSlowSlideHeight)))));
    }
    // The last slot starts at delay + 0.9 and moves for 0.4, which matches the stock layer's 0.3
    // slide and 1.0 wait.
    return delay + 1.3f;
}

float FlopObject::runDisappearActionStart(float delay) {
    if (delay < 0)
        delay = 0;
    disappearAnimation_ = true;
    flopNode_->runAction(orv::Sequence::create(
        orv::DelayTime::create(delay), orv::MoveBy::create(1.0f, orv::Point(0, kSlowSlideHeight))));
    for (int i = 0; i < kSlotCount; ++i) {
        getSlotCard(i)->runAction(
            orv::Sequence::create(orv::DelayTime::create(delay + static_cast<float>(i) * 0.3f),
                                  orv::EaseExponentialOut::create(
                                      orv::MoveBy::create(1.5f, orv::Point(0, kSlowSlideHeight)))));
    }
    // The last slot starts 0.6 after the first and moves for 1.5, outlasting the stock layer's
    // 1.0.
    return delay + 0.6f + 1.5f;
}

float FlopObject::runAddScoreActionStart(float delay) {
    if (delay < 0)
        delay = 0;
    addScoreInterval_ = 0.2f;
    const int unlocked = curUnlockSlotCount_;
    const int stock = curFlopCardCount_;
    // The length the victory timeline reserves for the count-up.
    const int steps = stock / std::max(unlocked, 1) + (stock % std::max(unlocked, 2) != 0 ? 1 : 0);
    schedule([this](float) { addScoreStep(); }, kAddScoreKey, addScoreInterval_,
             orv::Node::kRepeatForever, delay + addScoreInterval_);
    // A step deals one card to each open slot: 10 cards on 3 slots take 3 full steps and one for
    // the remainder, so 4 steps or 0.8 seconds. The max() calls keep a count of zero open slots
    // from dividing by zero. The result leaves out the delay.
    return addScoreInterval_ * static_cast<float>(steps);
}

void FlopObject::addScoreStep() {
    runFlopCardStart();
    // Every step scores the full unlocked count, the last one included.
    if (GameManager* manager = game())
        manager->flopObjectAddScoreForCards(curUnlockSlotCount_);
    // The deal above has refreshed the count, so the step that empties the stock also stops the
    // timer and lets the exit begin a second later.
    if (curFlopCardCount_ > 0)
        return;
    unschedule(kAddScoreKey);
    runDisappearActionStart(1.0f);
}
