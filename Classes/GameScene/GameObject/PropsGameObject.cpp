/*
 * Sets up the props of a game and manages their buttons. Initialisation turns the bit set into
 * cards hidden in the bundles through the game manager, and addPropsItem makes a button for each
 * detonator or grenade that found a bundle. The buttons live both in the array, which lookups
 * walk, and in the node tree, which draws them, so adding and removing must treat the two
 * together. showGameProps later reveals a button at its card's height.
 */
#include "GameScene/GameObject/PropsGameObject.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/Card.h"
#include "GameScene/GameObject/GamePropsItem.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/input/Touch.h"

namespace {

UserManager* user() {
    return UserManager::sharedUserManager();
}

// The first parameter of the prop with that card function's bit, 0 when
// the player record has no such prop.
int firstParam(int info) {
    PropsModel* prop =
        user()->userModelGetUserPropsModel(UserManager::propsObjectPropsInfo2PropsTag(info));
    return prop ? prop->getPropsParam1() : 0;
}

}  // namespace

PropsGameObject* PropsGameObject::propsGameObject() {
    return propsGameObject(user()->gameModelGetGamePropsInfo());
}

PropsGameObject* PropsGameObject::propsGameObject(int info) {
    return orv::createAutoreleased(new (std::nothrow) PropsGameObject(),
                                   &PropsGameObject::initPropsGameObject, info);
}

PropsGameObject::~PropsGameObject() {
    ORV_SAFE_RELEASE(propsArray_);
}

void PropsGameObject::setPropsArray(orv::Array* items) {
    // Retaining before releasing keeps the array alive when the same one is set again.
    ORV_SAFE_RETAIN(items);
    ORV_SAFE_RELEASE(propsArray_);
    propsArray_ = items;
}

bool PropsGameObject::initPropsGameObject(int info) {
    if (!Node::init())
        return false;
    propsInfo_ = info;
    setPropsArray(orv::Array::create());
    // One pass per kind the catalogue knows, each taking the first of the
    // detonators, the grenade and the consecutive pairs still to do; time
    // and extra cards act through the game record.
    int remaining = info;
    const int kinds = user()->userModelGetUserPropsTotalKindCount();
    for (int pass = 0; pass < kinds; ++pass) {
        // A pass handles one kind only. With all three bits set, pass 0 hides the detonators, pass
        // 1 the grenade and pass 2 the pairs; further passes find no bit and do nothing.
        if (remaining & kCardFunctionBomb) {
            remaining &= ~kCardFunctionBomb;
            hideDetonators();
        } else if (remaining & kCardFunctionGrenade) {
            remaining &= ~kCardFunctionGrenade;
            hideGrenade();
        } else if (remaining & kCardFunctionConsecutive) {
            remaining &= ~kCardFunctionConsecutive;
            hideConsecutivePairs();
        }
    }
    return true;
}

void PropsGameObject::addPropsItem(int propsFunc, int index) {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    if (!manager)
        return;
    // The card is placed first because the button's position depends on the bundle that took it.
    const int bundle = manager->bundleObjectGenerateCardFuncton(propsFunc, index);
    if (bundle < 0)
        return;  // no bundle could take it: no button either
    char frame[48];
    std::snprintf(frame, sizeof frame, "gamelayer_prop_item_%d.png", propsFunc);
    GamePropsItem* item = GamePropsItem::createGamePropsItem(frame, propsFunc, index);
    if (!item)
        return;
    item->setBundleObjectIndex(bundle);
    // Bundle 3, for example, gives x = 3 x 68 + 35 = 239.
    item->setPosition(static_cast<float>(bundle) * kBundleWidth + kBundleCentre, kWaitingY);
    propsArray_->addObject(item);
    addChild(item);
    item->runFloatAction();
    ++propsCount_;
}

void PropsGameObject::hideDetonators() {
    addPropsItem(kCardFunctionBomb, 0);
    addPropsItem(kCardFunctionBomb, 1);
}

void PropsGameObject::hideGrenade() {
    addPropsItem(kCardFunctionGrenade, 0);
}

void PropsGameObject::hideConsecutivePairs() {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    const int pairs = firstParam(kCardFunctionConsecutive);
    // Pairs get no button, and a pair that finds no place is passed over without a retry. A
    // missing manager or prop record means no rounds at all.
    for (int k = 0; manager && k < pairs; ++k)
        manager->bundleObjectGenerateCardFuncton(kCardFunctionConsecutive,
                                                 kConsecutivePairUpperData);
}

void PropsGameObject::runAppearActionStart(float delay) {
    appearAnimation_ = true;
    for (orv::Ref* object : *propsArray_)
        static_cast<GamePropsItem*>(object)->setVisible(false);
    // The delay is clamped before the raise delay is added, so a negative one still leaves the
    // full 0.2 s.
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f) + kRaiseDelay),
                                    orv::CallFunc::create([this] {
                                        appearAnimation_ = false;
                                        if (getParent())
                                            getParent()->reorderChild(this, kRaisedZOrder);
                                    })));
}

void PropsGameObject::runDisappearActionStart(float delay) {
    disappearAnimation_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)),
                                    orv::CallFunc::create([this] {
                                        disappearAnimation_ = false;
                                        setVisible(false);
                                    })));
}

GamePropsItem* PropsGameObject::getPropsItem(orv::Touch* touch) const {
    if (!touch || !isVisible())
        return nullptr;
    // The bounding boxes of the buttons are in the bar's coordinates, so the touch is brought into
    // them once for the whole loop.
    const orv::Point point = convertTouchToNodeSpace(touch);
    for (orv::Ref* object : *propsArray_) {
        auto* item = static_cast<GamePropsItem*>(object);
        // Hidden buttons are passed over, so a prop whose card is still covered cannot be hit.
        // Where buttons overlap, the one added first wins.
        if (item->isVisible() && item->boundingBox().containsPoint(point))
            return item;
    }
    return nullptr;
}

GamePropsItem* PropsGameObject::getPropsItem(int propsFunc, int index) const {
    for (orv::Ref* object : *propsArray_) {
        auto* item = static_cast<GamePropsItem*>(object);
        if (item->getPropsFunc() != propsFunc)
            continue;
        // The index matters only for telling detonators apart. Hidden buttons are found as well,
        // which showGameProps relies on to reveal them.
        if (propsFunc == kCardFunctionGrenade || item->getCurIndex() == index)
            return item;
    }
    return nullptr;
}

bool PropsGameObject::containsTouchLocation(orv::Touch* touch) const {
    return getPropsItem(touch) != nullptr;
}

void PropsGameObject::removePropsItem(int propsFunc, int index) {
    GamePropsItem* item = getPropsItem(propsFunc, index);
    if (!item)
        return;
    // The array's reference keeps the item while it leaves the bar.
    item->removeFromParent(true);
    // This may drop the last reference, so the item must not be used afterwards. The props count
    // stays, as it tells how many buttons were made.
    propsArray_->removeObject(item);
}

void PropsGameObject::showGameProps(int propsFunc, int index, float y) {
    GamePropsItem* item = getPropsItem(propsFunc, index);
    if (!item)
        return;
    const orv::Point local = convertToNodeSpace(orv::Point(0, y));
    // The height comes in world coordinates; only the converted y is used. The float action begun
    // at set-up is stopped before the move and started afresh, so that it swings about the new
    // height.
    item->stopActionByTag(GamePropsItem::kFloatActionTag);
    item->setPosition(item->getPositionX(), local.y);
    item->setVisible(true);
    item->runFloatAction();
}
