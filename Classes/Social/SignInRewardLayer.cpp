/*
 * Shows one reward on a dimmed screen until it is touched. initWithReward() builds the whole
 * picture, onEnter() starts the bursts, and onTouchBegan() takes the layer off its parent without
 * reporting to anyone.
 */
#include "Social/SignInRewardLayer.h"

#include <new>
#include <string>

#include "HelperClass/RewardBursts.h"
#include "Social/LoginRewardItemNode.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"

namespace {

const orv::Point kCentre(240, 160);

}  // namespace

SignInRewardLayer* SignInRewardLayer::create(int type, int amount) {
    return orv::createAutoreleased(new (std::nothrow) SignInRewardLayer(),
                                   &SignInRewardLayer::initWithReward, type, amount);
}

bool SignInRewardLayer::initWithReward(int type, int amount) {
    if (!Layer::init())
        return false;
    rewardType_ = type;
    amount_ = amount;
    // At -138 against the sign-in board's -133 and its menu's -134, this layer is meant to take
    // the touch first, so that dismissing the reward does not also press the button beneath.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180), 480, 320), -1);
    orv::Sprite* title = orv::Sprite::createWithSpriteFrameName("loginSignin_effectTitle.png");
    title->setPosition(240, 245);
    addChild(title, 2);
    orv::Sprite* shine = orv::Sprite::createWithSpriteFrameName("loginSignin_item_shine.png");
    shine->setPosition(kCentre);
    shine->setScale(1.2f);
    // A full turn ends at the angle it began with, so the repeats join without a jump.
    shine->runAction(orv::RepeatForever::create(orv::RotateBy::create(3.0f, 360)));
    addChild(shine, 1);
    iconSprite_ =
        orv::Sprite::createWithSpriteFrameName(LoginRewardItemNode::iconFor(type, amount));
    iconSprite_->setPosition(kCentre);
    iconSprite_->setScale(1.2f);
    addChild(iconSprite_, 2);
    // The atlas starts at '+', and a glyph's cell is its distance from that character: '+' is cell
    // 0 and '0' is cell 48 - 43 = 5.
    amountLabel_ =
        orv::LabelAtlas::create("+" + std::to_string(amount), "CoinLabelAtlas.png", 32, 32, '+');
    amountLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    amountLabel_->setPosition(240, 90);
    amountLabel_->setScale(0.8f);
    addChild(amountLabel_, 3);
    return true;
}

void SignInRewardLayer::onEnter() {
    Layer::onEnter();
    scheduleRewardBursts(this, kCentre, 381, 301);
}

bool SignInRewardLayer::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // The dispatcher still holds this touch's handler: live to the frame's end.
    retain();
    // The pool gives this reference back later; it must be taken before removeFromParent(), which
    // drops the parent's own.
    autorelease();
    removeFromParent();
    return true;
}
