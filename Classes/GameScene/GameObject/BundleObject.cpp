/*
 * Runs one bundle of cards on the table: it builds the cards from the model, lets the top one be
 * collected or exploded, moves keys with the magnet and hands over the treasure. `cardsArray_`
 * holds the cards left from the top down, so index 0 is the card in play, and `collectTopCard`
 * keeps it in step with `curCardCount_`. Timed effects raise a flag at once and finish in a
 * delayed callback; while such a flag is up, `canCollectTopCard` refuses. The callbacks report to
 * the game manager, which may be absent, so each use of it is guarded.
 */
#include "GameScene/GameObject/BundleObject.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "HelperClass/AnimationStrong.h"
#include "UserManager/UserModel/BundleModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

namespace {

constexpr float kCardStep = 8.0f;
const orv::Point kCardLayerOffset(0, 100);
constexpr float kDropHeight = 400.0f;
constexpr float kExplodeInterval = 0.35f;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

// Gives null for a missing array or an index past the end, so callers can ask for the top card of
// an emptied bundle. The cast is unchecked: the array must hold nothing but `BundleCard` objects.
BundleCard* cardAt(orv::Array* cards, std::size_t index) {
    return cards && index < cards->count() ? static_cast<BundleCard*>(cards->data()[index])
                                           : nullptr;
}

}  // namespace

BundleObject* BundleObject::createBundleObject(BundleModel* model, const orv::Point& position) {
    return orv::createAutoreleased(new (std::nothrow) BundleObject(),
                                   &BundleObject::initBundleObject, model, position);
}

// Gives back the two references taken by `setCardsArray` and `setCardNode`.
BundleObject::~BundleObject() {
    ORV_SAFE_RELEASE(cardsArray_);
    ORV_SAFE_RELEASE(cardNode_);
}

// Fails on a missing model before any field is read from it. Cards are built only after the card
// node and the array exist, because `addCard` puts each card into both.
bool BundleObject::initBundleObject(BundleModel* model, const orv::Point& position) {
    if (!ORV_CHECK(model != nullptr, "卡牌束没有数据") || !Node::init())
        return false;
    bundleIndex_ = model->getBundleIndex();
    coinCount_ = model->getBundleCoin();
    bundleBgTag_ = model->getBundleBgTag();
    missionTreasure_ = model->getBundleIsMissionTreasure();
    treasureTag_ = model->getBundleTreasureTag();
    treasureName_ = model->getBundleTreasureName();
    orv::Array* kinds = model->getBundleCardsArray();
    orv::Array* keys = model->getBundleKeysArray();
    const int listed = kinds ? static_cast<int>(kinds->count()) : 0;
    // Taking the smaller count keeps the loop below inside the kinds list: a model that announces
    // 6 cards but lists 4 gives a bundle of 4. Without a list the count is at most 0, so `kinds`
    // is not dereferenced.
    orgCardCount_ = std::min(model->getBundleInitCardsCount(), listed);
    curCardCount_ = orgCardCount_;

    setPosition(position);
    setCardNode(orv::Node::create());
    // The cards stay hidden until `runBundleAppearActionStart` shows the node.
    cardNode_->setVisible(false);
    GameManager* manager = game();
    if (GameLayer* layer = manager ? manager->getGameLayer() : nullptr) {
        // The game layer becomes the parent here, so the bundle's own position has to be added;
        // under the bundle itself the offset alone is enough.
        cardNode_->setPosition(position + kCardLayerOffset);
        layer->addChild(cardNode_, 3);
    } else {
        // Without a game scene (a bundle on its own) the cards ride on the
        // bundle, at the same place.
        cardNode_->setPosition(kCardLayerOffset);
        addChild(cardNode_, 3);
    }
    setCardsArray(orv::Array::createWithCapacity(static_cast<std::size_t>(orgCardCount_)));
    for (int i = 0; i < orgCardCount_; ++i) {
        auto* kind = static_cast<orv::String*>(kinds->data()[static_cast<std::size_t>(i)]);
        addCard(i, GameManager::cardObjectAppendSuit(kind->intValue()), beKeyIndex(keys, i));
    }
    treasureObjectInit(treasureName_);
    return true;
}

// `position` counts from the top, and only position 0 is dealt face up. Each deeper card sits 8
// units lower, so position 3 lies at y = -24.
void BundleObject::addCard(int position, int number, bool key) {
    BundleCard* card = BundleCard::bundleCard(number, position == 0);
    card->setCardInstanceType(kCardObjectBundle);
    card->setBundleIndex(bundleIndex_);
    card->setBundleCardIndex(position);
    card->setPosition(0, -kCardStep * static_cast<float>(position));
    card->setCardDelegate(this);
    // Tilts the card by a whole number from -5 to 5. Zero comes up twice as often as any other
    // value, since both signs lead to it.
    const int sign = orv::random::arc4random() % 2 == 0 ? 1 : -1;
    const int size = static_cast<int>(orv::random::arc4random() % 6);
    card->setRotation(static_cast<float>(sign * size));
    // The negated position orders deeper cards behind the ones above them.
    cardNode_->addChild(card, -position, position);
    cardsArray_->addObject(card);
    if (key)
        card->addCardFunction(kCardFunctionKey, -1);
}

// Retaining before releasing keeps the array alive when the same one is set again.
void BundleObject::setCardsArray(orv::Array* cards) {
    ORV_SAFE_RETAIN(cards);
    ORV_SAFE_RELEASE(cardsArray_);
    cardsArray_ = cards;
}

void BundleObject::setCardNode(orv::Node* node) {
    ORV_SAFE_RETAIN(node);
    ORV_SAFE_RELEASE(cardNode_);
    cardNode_ = node;
}

// Whichever card reports first ends the tornado state for the whole bundle.
void BundleObject::cardEndTornadoAction(Card* card) {
    static_cast<void>(card);
    tornadoAnimation_ = false;
}

void BundleObject::onExit() {
    Node::onExit();
    // Leaving on its own, the bundle takes its cards off the running table;
    // when the whole scene goes, the game layer releases them itself.
    orv::Node* parent = cardNode_ ? cardNode_->getParent() : nullptr;
    // A node that rides on the bundle itself is left alone, as it leaves with its parent.
    if (parent && parent != this && parent->isRunning())
        cardNode_->removeFromParent();
}

// --- cards --------------------------------------------------------------------

bool BundleObject::containsTouchLocation(orv::Touch* touch) const {
    BundleCard* top = getTopCard();
    return top && top->containsTouchLocation(touch);
}

BundleCard* BundleObject::getTopCard() const {
    return cardAt(cardsArray_, 0);
}

BundleCard* BundleObject::getCardAtIndex(int position) const {
    return position < 0 ? nullptr : cardAt(cardsArray_, static_cast<std::size_t>(position));
}

// Picks among positions `from` to `from + span - 1`, cut off at the bottom card. With 4 cards,
// `from` 2 and `span` 3, the last position is 3 and the choice is between 2 and 3. The early exit
// for an empty bundle also keeps the modulo below from dividing by zero.
BundleCard* BundleObject::getRandomCard(int from, int span) const {
    if (curCardCount_ <= 0)
        return nullptr;
    const auto count = static_cast<std::uint32_t>(curCardCount_);
    // A `from` below 1 or a span as large as the bundle drops the range and draws from all cards,
    // the top one included.
    if (from < 1 || span < 1 || span >= curCardCount_)
        return getCardAtIndex(static_cast<int>(orv::random::arc4random() % count));
    // Only positions the bundle still holds: a short bundle must not hand out
    // a card past its bottom.
    const int last = std::min(from + span, curCardCount_) - 1;
    // The range starts below the bottom card, for example `from` 5 with 4 cards left, so the draw
    // falls back to the whole bundle.
    if (last < from)
        return getCardAtIndex(static_cast<int>(orv::random::arc4random() % count));
    const auto choices = static_cast<std::uint32_t>(last - from + 1);
    return getCardAtIndex(from + static_cast<int>(orv::random::arc4random() % choices));
}

bool BundleObject::isRunningBundleAnimation() const {
    return explodeTopAnimation_ || explodeAllAnimation_ || appearAnimation_ ||
           disappearAnimation_ || tornadoAnimation_;
}

bool BundleObject::isBundleTopCardAnimation() const {
    BundleCard* top = getTopCard();
    return top && (top->getFlopAnimation() || top->getMoveAnimation());
}

bool BundleObject::canCollectTopCard() const {
    // These checks come first so that the manager is asked only about a top card that exists and
    // is at rest.
    if (isRunningBundleAnimation() || curCardCount_ <= 0 || isBundleTopCardAnimation())
        return false;
    GameManager* manager = game();
    return manager && manager->cardObjectCanCollect(getTopCard());
}

void BundleObject::resetAllCardsIndex() {
    for (std::size_t i = 0; i < cardsArray_->count(); ++i)
        cardAt(cardsArray_, i)->setBundleCardIndex(static_cast<int>(i));
}

// --- keys ---------------------------------------------------------------------

orv::Array* BundleObject::getCardForHaveKeyFunciont() const {
    // Builds a new array, ordered from the top down, on each call. Callers can therefore change
    // key functions while walking it, as `removeKeyFunction` and `beginMagnetFunction` do.
    orv::Array* keys = orv::Array::create();
    for (int i = 0; i < curCardCount_; ++i) {
        BundleCard* card = getCardAtIndex(i);
        if (card && card->hasCardFunction(kCardFunctionKey))
            keys->addObject(card);
    }
    return keys;
}

bool BundleObject::isHaveKeyCard() const {
    return getCardForHaveKeyFunciont()->count() > 0;
}

void BundleObject::removeKeyFunction() {
    for (orv::Ref* card : *getCardForHaveKeyFunciont())
        static_cast<BundleCard*>(card)->removeCardFunction(kCardFunctionKey);
}

// The list counts depths from 1 while positions count from 0: an entry "3" marks position 2.
// Entries that are not strings are passed over.
bool BundleObject::beKeyIndex(orv::Array* keys, int position) {
    if (!keys)
        return false;
    for (orv::Ref* entry : *keys) {
        auto* depth = dynamic_cast<orv::String*>(entry);
        if (depth && depth->intValue() == position + 1)
            return true;
    }
    return false;
}

// --- table queries ---------------------------------------------------------------

bool BundleObject::bundleHaveClearCardIndex(int position) const {
    // `position` refers to the bundle as dealt, not to the cards left. With 5 dealt and 3 left, 2
    // are taken: positions 0 and 1 read as cleared, position 2 does not. A position past the dealt
    // count reads as cleared too.
    const int taken = orgCardCount_ - curCardCount_;
    return !(position < orgCardCount_ && taken < position + 1);
}

orv::Point BundleObject::getPositionWithCardIndex(int position) const {
    // Computed from the spacing alone, so it needs no card at that position. Cards keep their
    // place when those above go, while `resetAllCardsIndex` renumbers them, so the dealt position
    // is the one that fits here.
    return cardNode_->convertToWorldSpace(
        orv::Point(0, 37 - kCardStep * static_cast<float>(position)));
}

// --- collects ----------------------------------------------------------------------

void BundleObject::collectTopCard(bool flipNext) {
    BundleCard* top = getTopCard();
    if (!top)
        return;
    top->removeFromParent();
    cardsArray_->removeObjectAtIndex(0);
    // The new top must have index 0 before it is revealed, and the magnet works out its targets
    // from these indexes.
    resetAllCardsIndex();
    curCardCount_ -= 1;
    if (curCardCount_ <= 0) {
        curCardCount_ = 0;
        // Marks the bundle as cleared, which also ends a running explosion chain. Returning here
        // means the code below can rely on a new top card being there.
        cardsCleanUp_ = true;
        return;
    }
    // The card going into a freshly unlocked slot stays put until its
    // delayed collect takes it.
    if (delayedSlot_ >= 0)
        getTopCard()->setFlopAnimation(true);
    if (flipNext)
        revealNewTopCard();
}

// Needs at least one card left, since the top card is used without a check; `collectTopCard`
// returns before this call when the bundle is empty.
void BundleObject::revealNewTopCard() {
    BundleCard* top = getTopCard();
    top->runFlopCardStart(0.1f);
    GameManager* manager = game();
    if (manager && top->getCardKind() == kJokerKind)
        manager->bundleObjectAppearJokerCard(this);
    if (top->hasCardFunction(kCardFunctionBomb) || top->hasCardFunction(kCardFunctionGrenade)) {
        if (manager)
            manager->bundleObjectOpenPropsCard(this);
        // A bomb or grenade card ends the reveal here, so it never opens a second card.
        return;
    }
    // The first card of a consecutive pair opens the pair.
    if (top->hasCardFunction(kCardFunctionConsecutive) &&
        top->getCardFuncData() == kConsecutivePairUpperData) {
        if (BundleCard* second = getCardAtIndex(1))
            second->runFlopCardStart(0.1f);
    }
}

void BundleObject::explodeTopCard() {
    collectTopCard(true);
}

// The slot is kept in a member rather than in the callback because `collectTopCard` reads it
// during the wait to hold back a newly uncovered card.
void BundleObject::runDelayClickCollectTopCardStart(float delay, int slot) {
    delayedSlot_ = slot;
    // The raised flop flag makes `canCollectTopCard` refuse this card until the callback runs.
    if (BundleCard* top = getTopCard())
        top->setFlopAnimation(true);
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([this] {
                                        const int slot = delayedSlot_;
                                        // Cleared before the collect is passed on; a
                                        // `collectTopCard` running after this point would
                                        // otherwise hold the next card as if it were still waiting
                                        // for a slot.
                                        delayedSlot_ = -1;
                                        BundleCard* top = getTopCard();
                                        if (!top)
                                            return;
                                        // Undoes the hold set before the delay, so the card no
                                        // longer counts as flipping when the manager gets the
                                        // collect.
                                        top->setFlopAnimation(false);
                                        top->setDisplayFront(true);
                                        if (GameManager* manager = game())
                                            manager->cardObjectCollect(this, slot);
                                    })));
}

// --- explosions ---------------------------------------------------------------------

bool BundleObject::canRunExplodeAction() const {
    return !isRunningBundleAnimation() && curCardCount_ > 0;
}

void BundleObject::runBundleExplodeTopCardStart(float delay) {
    if (curCardCount_ <= 0)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/game_music_explosion1.mp3");
    explodeTopAnimation_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([this] {
                                        // Lowered before the manager is called, so this effect no
                                        // longer counts as running while the explosion is handled.
                                        explodeTopAnimation_ = false;
                                        if (GameManager* manager = game())
                                            manager->cardObjectExplode(this);
                                    })));
}

void BundleObject::runBundleExplodeAllCardStart(float delay) {
    if (isRunningBundleAnimation())
        return;
    // Stays up through the entire chain and is lowered after the last explosion, so the top card
    // cannot be collected between two steps.
    explodeAllAnimation_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([this] { explodeChainStep(); })));
}

void BundleObject::explodeChainTopCard() {
    // A chain run to its end finds the bundle empty: nothing goes off.
    if (curCardCount_ <= 0)
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/game_music_explosion1.mp3");
    if (GameManager* manager = game())
        manager->cardObjectExplode(this);
}

void BundleObject::explodeChainStep() {
    explodeChainTopCard();
    runAction(orv::Sequence::create(
        orv::DelayTime::create(kExplodeInterval), orv::CallFunc::create([this] {
            // Each step sets off one card and then decides whether to go on. With a count of 4,
            // steps run at 4, 3 and 2, and the closing call below sets off the fourth card. A
            // count of -1 sets no limit, so the chain goes on until the bundle is cleared.
            if (!cardsCleanUp_ && (explodeCardsNum_ == -1 || explodeCardsNum_ > 2)) {
                if (explodeCardsNum_ != -1)
                    explodeCardsNum_ -= 1;
                explodeChainStep();
                return;
            }
            explodeChainTopCard();
            explodeAllAnimation_ = false;
        })));
}

// --- drop-in and leave -----------------------------------------------------------------

float BundleObject::runBundleAppearActionStart(float delay) {
    if (delay < 0)
        delay = 0;
    appearAnimation_ = true;
    cardNode_->setVisible(true);
    const int count = curCardCount_;
    for (int p = 0; p < count; ++p) {
        BundleCard* card = getCardAtIndex(p);
        const orv::Point home(0, -kCardStep * static_cast<float>(p));
        // The bottom cards land first, the top card last.
        card->runMoveActionStart(home + orv::Point(0, kDropHeight), home,
                                 delay + static_cast<float>(count - p) * 0.02f, 0.4f);
    }
    // Half a second longer than the top card needs to land. With 5 cards and no delay the bottom
    // card starts at 0.02 and the top one at 0.10, landing at 0.50, and the total is 1.0.
    const float total = delay + static_cast<float>(count) * 0.02f + 0.4f + 0.5f;
    runAction(orv::Sequence::create(orv::DelayTime::create(total),
                                    orv::CallFunc::create([this] { appearAnimation_ = false; })));
    return total;
}

float BundleObject::runBundleDisappearActionStart(float delay) {
    if (delay < 0)
        delay = 0;
    disappearAnimation_ = true;
    for (int p = 0; p < curCardCount_; ++p) {
        BundleCard* card = getCardAtIndex(p);
        const orv::Point from = card->getPosition();
        card->runMoveActionStart(from, from + orv::Point(-680, 0),
                                 delay + static_cast<float>(p) * 0.005f, 6.0f);
    }
    runAction(
        orv::Sequence::create(orv::DelayTime::create(delay + 0.5f),
                              orv::CallFunc::create([this] { disappearAnimation_ = false; })));
    // The time at which the last card has finished its slide: 5 cards without delay give 4 * 0.005
    // + 6 = 6.02. The clamp keeps an empty bundle from yielding less than the slide itself.
    return delay + static_cast<float>(std::max(curCardCount_ - 1, 0)) * 0.005f + 6.0f;
}

// --- magnet ------------------------------------------------------------------------------

int BundleObject::beginMagnetFunction(int steps) {
    orv::Array* keys = getCardForHaveKeyFunciont();
    // Without a key no sprite is started, so `finishMagnet` does not run and touch is not handed
    // back from here.
    if (keys->count() == 0)
        return 0;
    magnetSprite_ = orv::Sprite::createWithSpriteFrameName("effect_card_magnet_1.png");
    magnetSprite_->setPosition(0, -50);
    cardNode_->addChild(magnetSprite_, 1000);
    magnetSprite_->runAction(
        orv::Sequence::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
                                  "effect_card_magnet", 1, 10, 0.08f, false)),
                              orv::CallFunc::create([this] { finishMagnet(); })));
    // When all cards carry a key there is no free card to move one to. The effect above still
    // plays and ends in `finishMagnet`.
    if (static_cast<int>(keys->count()) >= curCardCount_)
        return 0;
    int moved = 0;
    for (orv::Ref* entry : *keys) {
        auto* key = static_cast<BundleCard*>(entry);
        // Moves the key `steps` cards towards the top, stopping at position 0. Keys are handled
        // from the top down, so an upper key makes room first: with keys at 3 and 5 and 2 steps, 3
        // goes to 1 and then 5 can take position 3.
        const int target = std::max(key->getBundleCardIndex() - steps, 0);
        BundleCard* card = getCardAtIndex(target);
        // A key already on top targets itself, and a target that still has a key cannot take
        // another; both stay where they are and are not counted.
        if (!card || card == key || card->hasCardFunction(kCardFunctionKey))
            continue;
        key->removeCardFunction(kCardFunctionKey);
        card->addCardFunction(kCardFunctionKey, -1);
        ++moved;
    }
    return moved;
}

void BundleObject::finishMagnet() {
    if (magnetSprite_) {
        magnetSprite_->removeFromParent();
        // The sprite belongs to the card node once added, so the pointer is dropped together with
        // it.
        magnetSprite_ = nullptr;
    }
    if (GameManager* manager = game())
        manager->commonInterfaceHandleUserTouch(true);
}

// --- treasure ------------------------------------------------------------------------------

orv::Point BundleObject::getTreasurePosition(int bgTag) {
    static const float kHeights[] = {20, 15, 5, -10, -15, -30, -35};
    // Tags run from 1 to 7 and index the table one lower, so tag 4 gives -10. Any other tag puts
    // the treasure at the origin.
    if (bgTag < 1 || bgTag > 7)
        return orv::Point(0, 0);
    return orv::Point(0, kHeights[bgTag - 1]);
}

void BundleObject::handleBundleTreasureCollectable(bool collectable) {
    canCollectTreasure_ = collectable;
    treasureObjectHandleCollectable(collectable);
}

void BundleObject::collectTreasure(float delay) {
    runAction(orv::Sequence::create(
        orv::DelayTime::create(delay < 0 ? 0 : delay), orv::CallFunc::create([this] {
            // Tested when the delay ends, not when the collect is requested, so a treasure made
            // uncollectable in the meantime stays.
            if (!canCollectTreasure_)
                return;
            // Lowered before the animation starts, so a second request still waiting finds nothing
            // to collect and the reward is reported once.
            canCollectTreasure_ = false;
            treasureObjectRunCollectActionStart();
            runAction(
                orv::Sequence::create(orv::DelayTime::create(1.0f),
                                      orv::CallFunc::create([this] { setHaveCollectTreasure(); })));
        })));
}

void BundleObject::setHaveCollectTreasure() {
    haveCollectTreasure_ = true;
    // Reports the tag and mission flag as they are now, so a change made by
    // `setTreasureBecomeTaskTreasure` before this moment counts.
    if (GameManager* manager = game())
        manager->bundleObjectCollectTreasureCallBack(missionTreasure_, treasureTag_, coinCount_);
}

void BundleObject::setTreasureBecomeTaskTreasure(int tag, const std::string& name) {
    treasureTag_ = tag;
    missionTreasure_ = true;
    treasureName_ = name;
    treasureObjectBecomeMission(tag, name);
}

void BundleObject::treasureAppearComplete() {
    treasureAppearComplete_ = true;
}
