/*
 * Dims a 480 by 320 area and shows a diamond count on it until the player touches it.
 * initRewardLayer() sets up the touch handling and the pictures, onEnter() schedules the bursts,
 * and onTouchBegan() takes the layer away. The hole, the diamond and the bursts share one
 * position.
 */
#include "WorldMap/FinishRewardLayer.h"

#include <new>
#include <string>

#include "HelperClass/RewardBursts.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"

namespace {

const orv::Point kHolePosition(240, 160);

}  // namespace

FinishRewardLayer* FinishRewardLayer::create(int diamonds) {
    return orv::createAutoreleased(new (std::nothrow) FinishRewardLayer(),
                                   &FinishRewardLayer::initRewardLayer, diamonds);
}

bool FinishRewardLayer::initRewardLayer(int diamonds) {
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 130), 480, 320), -1);
    orv::Sprite* title = orv::Sprite::createWithSpriteFrameName("gameFinish_reward_title.png");
    title->setPosition(240, 270);
    addChild(title, 2);
    orv::Sprite* hole = orv::Sprite::createWithSpriteFrameName("gameFinish_reward_hole.png");
    hole->setPosition(kHolePosition);
    // A whole turn of 360 degrees each 3 seconds, so a repeat starts at the angle where the last
    // one ended.
    hole->runAction(orv::RepeatForever::create(orv::RotateBy::create(3.0f, 360)));
    addChild(hole, 1);
    orv::Sprite* diamond = orv::Sprite::createWithSpriteFrameName("gameFinish_reward_diamond.png");
    diamond->setPosition(kHolePosition);
    addChild(diamond, 2);
    // The atlas picture starts at '+': that is cell 0, and the digits follow from '0' at cell 5.
    diamondLabel_ =
        orv::LabelAtlas::create("+" + std::to_string(diamonds), "CoinLabelAtlas.png", 32, 32, '+');
    diamondLabel_->setAnchorPoint(orv::Point(0.5f, 0.5f));
    diamondLabel_->setPosition(240, 90);
    diamondLabel_->setScale(0.8f);
    addChild(diamondLabel_, 3);
    return true;
}

void FinishRewardLayer::onEnter() {
    Layer::onEnter();
    scheduleRewardBursts(this, kHolePosition, 380, 300);
}

bool FinishRewardLayer::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // The dispatcher still holds this touch's handler: live to the frame's end.
    retain();
    // Both calls must come before removeFromParent(), which may drop the last other reference
    // while this method still runs.
    autorelease();
    removeFromParent();
    return true;
}
