/*
 * Builds one clock fire as a node with a single sprite, and switches it between resting, burning
 * and fading. The fire's number picks its dial position, its resting frame and its cached
 * animation, so init stores it before anything can play. Lighting, putting out and the instant
 * switch each stop the sprite's running actions before giving it a new look, since they share its
 * opacity and frame. lit_ records the wanted state and may be ahead of what is seen.
 */
#include "GameScene/GameObject/ClockFireNode.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/Animation.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AnimationCache.h"

namespace {

// The place of fire n is at index n - 1: fire 3 stands at (36, 9), fire 12 at (-2, 41).
const float kFireX[12] = {16.5f, 28.5f, 36, 27, 15, -2, -20, -32, -37, -29, -22, -2};
const float kFireY[12] = {35, 26.5f, 9, -11, -22, -26, -22, -10, 10, 26, 35, 41};

std::string restingFrame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "clock_%d_1.png", number);
    return name;
}

orv::Animate* fireAnimate(int number) {
    auto* animation = static_cast<orv::Animation*>(
        orv::AnimationCache::getInstance()->animationByName(ClockFireNode::animationName(number)));
    // Null when the animation is not in the cache; both callers then leave that step out and still
    // run the rest.
    return animation ? orv::Animate::create(animation) : nullptr;
}

}  // namespace

ClockFireNode* ClockFireNode::clockFireNode(int number) {
    return orv::createAutoreleased(new (std::nothrow) ClockFireNode(),
                                   &ClockFireNode::initClockFireNode, number);
}

bool ClockFireNode::initClockFireNode(int number) {
    if (!ORV_CHECK(number >= 1 && number <= 12, "钟表火焰编号错误") || !Node::init())
        return false;
    number_ = number;
    setPosition(positionForNumber(number));
    sprite_ = orv::Sprite::createWithSpriteFrameName(restingFrame(number));
    sprite_->setAnchorPoint(orv::Point(0.5f, 0));
    // Hidden until the Show step of runLightFireAction(), although lit_ is already true.
    sprite_->setVisible(false);
    addChild(sprite_);
    return true;
}

orv::Point ClockFireNode::positionForNumber(int number) {
    if (number < 1 || number > 12)
        return orv::Point();
    return orv::Point(kFireX[number - 1], kFireY[number - 1]);
}

const char* ClockFireNode::animationName(int number) {
    static const char* kNames[12] = {"ClockAnimation_1",  "ClockAnimation_2",  "ClockAnimation_3",
                                     "ClockAnimation_4",  "ClockAnimation_5",  "ClockAnimation_6",
                                     "ClockAnimation_7",  "ClockAnimation_8",  "ClockAnimation_9",
                                     "ClockAnimation_10", "ClockAnimation_11", "ClockAnimation_12"};
    return number >= 1 && number <= 12 ? kNames[number - 1] : "";
}

void ClockFireNode::runLightFireAction(float delay) {
    const int number = number_;
    lit_ = true;
    std::vector<orv::FiniteTimeAction*> steps = {orv::DelayTime::create(delay < 0 ? 0 : delay),
                                                 orv::Show::create()};
    if (orv::Animate* animate = fireAnimate(number))
        steps.push_back(animate);
    steps.push_back(orv::CallFunc::create(
        [this, number] { sprite_->setDisplayFrameWithName(restingFrame(number)); }));
    // Ends a fade still in progress, which would otherwise go on lowering the opacity restored on
    // the next line.
    sprite_->stopAllActions();
    sprite_->setOpacity(255);
    sprite_->runAction(orv::Sequence::create(steps));
}

void ClockFireNode::runPutOutAction() {
    // The flag drops at once, while the sprite still needs its animation plus 0.8 seconds to go
    // dark.
    lit_ = false;
    sprite_->stopAllActions();
    std::vector<orv::FiniteTimeAction*> steps;
    if (orv::Animate* animate = fireAnimate(number_))
        steps.push_back(animate);
    steps.push_back(orv::FadeOut::create(0.8f));
    sprite_->runAction(orv::Sequence::create(steps));
}

void ClockFireNode::setFireLit(bool lit) {
    // A fire already in that state keeps what it is playing (its lighting,
    // its fading out).
    if (lit == lit_)
        return;
    lit_ = lit;
    sprite_->stopAllActions();
    sprite_->setOpacity(lit ? 255 : 0);
}
