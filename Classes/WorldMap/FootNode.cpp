/*
 * Draws a pair of footprints and, for a step still to be walked, fades them in with sounds.
 * initWithStep() places both feet and hides them when needed; beginActionWalk() runs one action
 * sequence per foot, and the right foot's sequence ends by reporting this node to the map manager.
 */
#include "WorldMap/FootNode.h"

#include <new>
#include <string>

#include "WorldMap/GameWorldMapManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/platform/Random.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"

namespace {

constexpr int kWalkSoundCount = 3;

orv::FiniteTimeAction* walkSound() {
    return orv::CallFunc::create([]() {
        // The uniform draw gives 0 to 2, so the number is 1 to 3. It is made inside the callback,
        // so each foot gets its own pick.
        const int number = 1 + static_cast<int>(orv::random::arc4randomUniform(kWalkSoundCount));
        orv::AudioEngine::getInstance()->playEffect("GameMusic/map_walk_" + std::to_string(number) +
                                                    ".mp3");
    });
}

}  // namespace

FootNode* FootNode::create(const orv::Point& position, bool toBeWalked, float angle) {
    return orv::createAutoreleased(new (std::nothrow) FootNode(), &FootNode::initWithStep, position,
                                   toBeWalked, angle);
}

bool FootNode::initWithStep(const orv::Point& position, bool toBeWalked, float angle) {
    if (!Node::init())
        return false;
    toBeWalked_ = toBeWalked;
    setPosition(position);
    setRotation(angle);
    setScale(kScale);
    left_ = orv::Sprite::createWithSpriteFrameName("left_foot.png");
    left_->setFlipX(true);
    left_->setPosition(-3, 4);
    addChild(left_);
    right_ = orv::Sprite::createWithSpriteFrameName("right_foot.png");
    right_->setPosition(3, -4);
    addChild(right_);
    if (toBeWalked) {
        // Opacity 0 and not setVisible(false), because FadeIn raises only the opacity.
        left_->setOpacity(0);
        right_->setOpacity(0);
    }
    return true;
}

void FootNode::beginActionWalk(float delay) {
    if (!toBeWalked_)
        return;
    // Cleared before the actions start, so a second call stops at the check above and the step is
    // not reported twice.
    toBeWalked_ = false;
    left_->runAction(
        orv::Sequence::create({orv::DelayTime::create(delay), walkSound(),
                               orv::FadeIn::create(0.1f), orv::DelayTime::create(0.05f)}));
    // With a delay of 1 second the left foot sounds at 1.0 and the right at 1.2; the report comes
    // at 1.35, after the fade and the short pause.
    right_->runAction(orv::Sequence::create({
        // The right foot follows once the left one has landed.
        orv::DelayTime::create(delay + 0.2f),
        walkSound(),
        orv::FadeIn::create(0.1f),
        orv::DelayTime::create(0.05f),
        orv::CallFunc::create(
            [this]() { GameWorldMapManager::getInstance()->feetWalkFinish(this); }),
    }));
}
