/*
 * Keeps a card's number, side and function flags, and draws the face sprite and its marks from
 * them. A number or side change goes through updateCardNumber, which picks the frame by
 * faceFrameName and then rebuilds the joker mark. Travel runs as actions on the card node, while
 * flips and the shake run on the face sprite, so a card can turn over while it flies. The flip and
 * move flags go up as soon as an animation is scheduled, its delay included, and the timed runs
 * return their length in seconds so that callers can line up what follows. A collected card
 * reports to the GameManager before it leaves its parent.
 */
#include "GameScene/GameObject/Card.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/CardCollectModel.h"
#include "HelperClass/AnimationStrong.h"
#include "HelperClass/ShakeAction.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/input/Touch.h"
#include "orv/platform/Random.h"
#include "orv/scene/Animation.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AnimationCache.h"
#include "orv/services/AudioEngine.h"

namespace {

// Marks sit at the centre of the 55 x 83 face.
const orv::Point kFaceCentre(27.5f, 41.5f);
const orv::Point kJokerMarkPosition(27.5f, 45.5f);
// Moves run on the card node as well, so the pending redraw needs its own tag to be stopped
// without halting a flight.
constexpr int kRedrawActionTag = 0x5201;
constexpr int kFaceZOrder = 1;
constexpr int kKeyMarkZOrder = 10;
constexpr int kPenaltyLabelZOrder = 5;
// Collected cards fly 550 points in 0.7 s.
constexpr float kCollectSpeedDistance = 550.0f;
constexpr float kCollectSpeedTime = 0.7f;
// Seconds an exploded card stays in place before it flies; they count towards the time written
// into the model.
constexpr float kExplodeLead = 0.3f;

std::string frameName(const char* format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

}  // namespace

Card* Card::card(int number, bool faceUp) {
    return orv::createAutoreleased(new (std::nothrow) Card(), &Card::init, number, faceUp);
}

Card* Card::card() {
    return card(-1, false);
}

Card::~Card() = default;

// Fails when the back frame gives no sprite, because the other methods use the face without
// checking it. The side is stored before the number is set, since setting the number draws at once
// and reads the side.
bool Card::init(int number, bool faceUp) {
    if (!Node::init())
        return false;
    cardSprite_ = orv::Sprite::createWithSpriteFrameName("card_back.png");
    if (!cardSprite_)
        return false;
    addChild(cardSprite_, kFaceZOrder);
    frontDisplay_ = faceUp;
    setCardNumber(number, true, 0);
    return true;
}

// --- number -------------------------------------------------------------------

void Card::setCardNumber(int number) {
    setCardNumber(number, true, 0);
}

void Card::setCardNumber(int number, bool immediately, float delay) {
    if (!ORV_CHECK(number >= -1 && number <= 54, "错误的卡牌数字"))
        return;
    // Only the picture changes here: number, suit, kind and side stay, so the next
    // updateCardNumber brings the stored card back. A pending redraw is stopped first, or it would
    // soon cover the back again.
    if (number == -1) {
        stopActionByTag(kRedrawActionTag);
        removeJokerMark();
        cardSprite_->setDisplayFrameWithName(additionBack_ ? "card_back_Addition.png"
                                                           : "card_back.png");
        return;
    }
    cardStruct_.number = number;
    if (number == 0) {
        cardStruct_.suit = -1;
        cardStruct_.kind = 0;
    } else if (number > kOrdinaryCardCount) {
        cardStruct_.suit = kJokerSuit;
        cardStruct_.kind = kJokerKind;
    } else {
        // Subtracting 1 first keeps the last kind of a suit inside that suit: 13 gives 12 / 13 =
        // suit 0 and kind 13, 14 gives suit 1 and kind 1, and 27 gives suit 2 and kind 27 - 26 =
        // 1.
        cardStruct_.suit = (number - 1) / kKindsPerSuit;
        cardStruct_.kind = number - kKindsPerSuit * cardStruct_.suit;
    }
    // Only the latest redraw counts: an older pending one would show a
    // number the card no longer holds.
    stopActionByTag(kRedrawActionTag);
    if (immediately || delay <= 0) {
        updateCardNumber();
        return;
    }
    // Number, suit and kind are already the new ones while the old face still shows. The callback
    // reads the stored values when it runs, so it needs no copy of the number.
    orv::Action* redraw = orv::Sequence::create(
        orv::DelayTime::create(delay), orv::CallFunc::create([this] { updateCardNumber(); }));
    redraw->setTag(kRedrawActionTag);
    runAction(redraw);
}

// A face-up card whose number is still 0 has no face frame and shows the back too.
std::string Card::faceFrameName() const {
    if (frontDisplay_ && cardStruct_.number >= 1)
        return frameName("card_%d.png", cardStruct_.number);
    return additionBack_ ? "card_back_Addition.png" : "card_back.png";
}

// Removing the joker mark before deciding on a new one keeps repeated redraws from stacking marks,
// and clears it when the card turns face down or stops being a joker.
void Card::updateCardNumber() {
    cardSprite_->setDisplayFrameWithName(faceFrameName());
    removeJokerMark();
    if (frontDisplay_ && cardStruct_.kind == kJokerKind)
        showJokerMark();
}

void Card::showJokerMark() {
    jokerSprite_ = orv::Sprite::createWithSpriteFrameName("Card_Joker_1.png");
    jokerSprite_->setPosition(kJokerMarkPosition);
    cardSprite_->addChild(jokerSprite_);
    if (instanceType_ != kCardObjectSlot)
        return;
    // An open joker in a slot waves once, after it has landed.
    auto* animation = dynamic_cast<orv::Animation*>(
        orv::AnimationCache::getInstance()->animationByName("kCardJokerAniamtion"));
    // Without a cached animation of that name the wave is null and the mark simply stays still.
    if (orv::Animate* wave = animation ? orv::Animate::create(animation) : nullptr)
        jokerSprite_->runAction(orv::Sequence::create(orv::DelayTime::create(0.3f), wave));
}

void Card::removeJokerMark() {
    if (!jokerSprite_)
        return;
    jokerSprite_->removeFromParent();
    jokerSprite_ = nullptr;
}

void Card::setDisplayFront(bool faceUp) {
    if (frontDisplay_ == faceUp)
        return;
    frontDisplay_ = faceUp;
    updateCardNumber();
}

// A face-up card only remembers the choice; the new back appears once it is turned face down.
void Card::updateCardBackImage(bool addition) {
    additionBack_ = addition;
    if (!frontDisplay_)
        updateCardNumber();
}

// --- functions ------------------------------------------------------------------

void Card::addCardFunction(int flags, int data) {
    if (flags <= 0)
        return;
    // Walks the single bits from low to high. The test for bit > 0 ends the loop should the shift
    // run past the highest positive bit. All functions share one data field, so the last one added
    // decides it: flags 18 with data 10 add 2 and then 16, leaving 10, while any newly added key
    // resets it to -1.
    for (int bit = 1; bit > 0 && bit <= flags; bit <<= 1) {
        if (!(flags & bit) || hasCardFunction(bit))
            continue;
        cardFunction_ |= bit;
        if (bit == kCardFunctionKey) {
            orv::Sprite* mark = orv::Sprite::createWithSpriteFrameName("card_key.png");
            mark->setPosition(kFaceCentre);
            // The mark's tag is the flag itself, which is how removeCardFunction finds it.
            cardSprite_->addChild(mark, kKeyMarkZOrder, kCardFunctionKey);
            cardFuncData_ = -1;
        } else {
            cardFuncData_ = data;
        }
    }
}

// The function data is left as it was, so it says nothing about a card until the matching flag has
// been tested.
void Card::removeCardFunction(int flags) {
    if (flags <= 0)
        return;
    for (int bit = 1; bit > 0 && bit <= flags; bit <<= 1) {
        if (!(flags & bit) || !hasCardFunction(bit))
            continue;
        cardFunction_ &= ~bit;
        cardSprite_->removeChildByTag(bit);
    }
}

// --- geometry -------------------------------------------------------------------

orv::Rect Card::getCardRect() const {
    const orv::Size& size = cardSprite_->getContentSize();
    return orv::Rect(-size.width / 2, -size.height / 2, size.width, size.height);
}

bool Card::containsTouchLocation(orv::Touch* touch) const {
    if (!touch)
        return false;
    // Relative to the face's centre, so a tilted or shaken card is hit where
    // it is drawn.
    const orv::Point local = cardSprite_->convertToNodeSpaceAR(touch->getLocation());
    return getCardRect().containsPoint(local);
}

orv::Point Card::getCardWorldPos() const {
    orv::Node* parent = getParent();
    return parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
}

// Counterpart of getCardWorldPos: without a parent, both take the card's position as a world
// position.
orv::Point Card::worldToParent(const orv::Point& world) const {
    orv::Node* parent = getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

float Card::collectDurationForDistance(float distance) {
    return distance / kCollectSpeedDistance * kCollectSpeedTime;
}

// --- animations -----------------------------------------------------------------

float Card::runFlopCardStart(float delay) {
    if (frontDisplay_)
        return 0;
    // A negative delay would also shorten the returned time and let a caller act before the flip
    // is over.
    if (delay < 0)
        delay = 0;
    flopAnimation_ = true;
    // Leaves the card tilted by a whole angle from -2 to 2 degrees. The remainder is cast to int
    // before the subtraction, because in unsigned arithmetic 0 - 2 would wrap to a huge value.
    setRotation(static_cast<float>(static_cast<int>(orv::random::arc4random() % 5) - 2));
    // Mirrored, so that the face reads the right way round once it has
    // turned through 180 degrees.
    cardSprite_->setFlipX(true);
    // The side is switched at 90 degrees, when the card is edge-on and the change of picture can't
    // be seen. The two turns take 0.1 + 0.15 s, the 0.25 s returned on top of the delay.
    cardSprite_->runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        orv::OrbitCamera::create(0.1f, 1, 0, 0, 90, 20, 0),
        orv::CallFunc::create([this] { setDisplayFront(true); }),
        orv::OrbitCamera::create(0.15f, 1, 0, 90, 90, 20, 0),
        orv::CallFunc::create([this] { finishFlip(); }),
    }));
    return delay + 0.25f;
}

void Card::finishFlip() {
    flopAnimation_ = false;
}

float Card::runFlopCardToSlotStart(const orv::Point& target) {
    setRotation(0);
    moveAnimation_ = true;
    moveTarget_ = target;
    moveDuration_ = 0.35f;
    cardSprite_->setFlipX(true);
    cardSprite_->runAction(orv::Sequence::create({
        orv::OrbitCamera::create(0.15f, 1, 0, 0, 90, 20, 0),
        orv::CallFunc::create([this] { setDisplayFront(true); }),
        orv::OrbitCamera::create(0.15f, 1, 0, 90, 90, 20, 0),
    }));
    // The turn on the face takes 0.3 s and so ends before the 0.35 s move does. The card then
    // rests on the slot for 0.15 s before removing itself, 0.5 s in total. The move flag stays set
    // to the end, as the card is not used again on the table.
    runAction(orv::Sequence::create({
        orv::MoveTo::create(0.35f, target),
        orv::DelayTime::create(0.15f),
        orv::RemoveSelf::create(),
    }));
    orv::AudioEngine::getInstance()->playEffect("GameMusic/card_FlopCard.mp3");
    return 0.5f;
}

float Card::runMoveActionStart(const orv::Point& from, const orv::Point& to, float delay,
                               float duration) {
    if (delay < 0)
        delay = 0;
    // The card jumps to its start at once and waits there through the delay. The stored duration
    // covers the movement alone, while the returned time includes the delay.
    setPosition(from);
    moveAnimation_ = true;
    moveTarget_ = to;
    moveDuration_ = duration;
    runAction(orv::Sequence::create({
        orv::DelayTime::create(delay),
        orv::EaseExponentialOut::create(orv::MoveTo::create(duration, to)),
        orv::CallFunc::create([this] { moveAnimation_ = false; }),
    }));
    return delay + duration;
}

float Card::runCardCollectAction(CardCollectModel* model) {
    if (!ORV_CHECK(model != nullptr, "收集卡牌没有收集数据"))
        return 0;
    const orv::Point slotWorld = model->getSlotPositionToCollect();
    const orv::Point fromWorld = getCardWorldPos();
    const float dx = slotWorld.x - fromWorld.x;
    const float dy = slotWorld.y - fromWorld.y;
    // The flight lasts in proportion to the distance in world space: 275 points take 275 / 550 *
    // 0.7 = 0.35 s, and an exploded card reports 0.3 + 0.35 = 0.65 s.
    const float flight = collectDurationForDistance(std::sqrt(dx * dx + dy * dy));
    // MoveTo works in the parent's space, so the slot's world position has to be converted.
    const orv::Point target = worldToParent(slotWorld);
    const bool explode = model->getCardCollectType() == kCardCollectExploded;
    const float lead = explode ? kExplodeLead : 0.0f;
    // The slot takes the card's number when the card lands.
    model->setCardMoveTime(lead + flight);
    moveAnimation_ = true;
    moveTarget_ = target;
    moveDuration_ = flight;
    if (explode) {
        explodeSprite_ = orv::Sprite::createWithSpriteFrameName("effect_card_explode2_1.png");
        // A child of the card rather than of the face, so it travels along if it is still playing
        // when the flight starts.
        addChild(explodeSprite_, 100);
        orv::Animation* frames = AnimationStrong::animationWithFrameString("effect_card_explode2",
                                                                           1, 10, 1 / 24.0f, false);
        explodeSprite_->runAction(
            orv::Sequence::create(orv::Animate::create(frames), orv::CallFunc::create([this] {
                                      explodeSprite_->removeFromParent();
                                      explodeSprite_ = nullptr;
                                  })));
    }
    runAction(orv::Sequence::create({
        orv::DelayTime::create(lead),
        orv::EaseIn::create(orv::MoveTo::create(flight, target), 0.3f),
        orv::CallFunc::create([this] {
            // The flag is cleared before the controller is told, so it sees a card at rest, and
            // the card removes itself only afterwards, so it still has its parent during that
            // call. There may be no manager, in which case the card just leaves.
            moveAnimation_ = false;
            if (GameManager* manager = GameManager::sharedGameManagerIfAny())
                manager->cardObjectMoveToCollectionPlaceFinished(this);
        }),
        orv::RemoveSelf::create(),
    }));
    return lead + flight;
}

void Card::runErrorClickActionStart() {
    // Stopping the face's actions during a flip would also drop the callback that clears the flip
    // flag, and the card would count as animating from then on.
    if (blurSprite_ || flopAnimation_)
        return;
    blurSprite_ =
        orv::Sprite::createWithSpriteFrameName(frameName("card_blur_%d.png", getCardNumber()));
    blurSprite_->setPosition(kFaceCentre);
    blurSprite_->setScale(2);
    cardSprite_->addChild(blurSprite_);
    cardSprite_->stopAllActions();
    // The face belongs at (0, 0); a stopped action may have left it elsewhere.
    cardSprite_->setPosition(orv::Point());
    cardSprite_->runAction(
        orv::Sequence::create(orv::EaseIn::create(ShakeAction::create(1.0f, 8, 7), 0.6f),
                              orv::CallFunc::create([this] { removeBlur(); })));
}

void Card::removeBlur() {
    if (!blurSprite_)
        return;
    blurSprite_->removeFromParent();
    blurSprite_ = nullptr;
}

// No field holds the label: it removes itself after 0.3 + 0.8 + 0.3 = 1.4 s, having risen from y
// 30 to 60, so several penalties can show at once.
void Card::showErrorClickSubTimeBegin(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "-%d秒", seconds);
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", 18);
    label->setColor(orv::Color3B(255, 0, 0));
    label->setAnchorPoint(orv::Point(0.5f, 0.5f));
    label->setPosition(0, 30);
    label->setScale(0.1f);
    label->setOpacity(0);
    addChild(label, kPenaltyLabelZOrder);
    label->runAction(orv::Sequence::create({
        orv::Spawn::create({orv::ScaleTo::create(0.3f, 1.3f), orv::FadeIn::create(0.3f),
                            orv::MoveBy::create(0.3f, orv::Point(0, 10))}),
        orv::DelayTime::create(0.8f),
        orv::Spawn::create(orv::MoveBy::create(0.3f, orv::Point(0, 20)),
                           orv::FadeOut::create(0.3f)),
        orv::RemoveSelf::create(),
    }));
}

void Card::runTipActionStart() {
    if (tipSprite_)
        return;
    tipSprite_ = orv::Sprite::createWithSpriteFrameName("card_tip.png");
    tipSprite_->setPosition(kFaceCentre);
    cardSprite_->addChild(tipSprite_, -1);
    // Pulses in cycles of 1.2 s until runTipActionEnd removes the sprite.
    tipSprite_->runAction(orv::RepeatForever::create(orv::Sequence::create({
        orv::ScaleTo::create(0.3f, 1.02f),
        orv::ScaleTo::create(0.6f, 0.9f),
        orv::ScaleTo::create(0.3f, 1.0f),
    })));
}

void Card::runTipActionEnd() {
    if (!tipSprite_)
        return;
    tipSprite_->removeFromParent();
    // beTipState and the guard in runTipActionStart test this pointer, so it must be null again
    // before another hint can start.
    tipSprite_ = nullptr;
}
