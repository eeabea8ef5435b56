/*
 * Shows an animation's frames on a sprite over time. startWithTarget() finds the sprite and, if
 * the animation asks for it, retains the frame on display; update() maps progress to a slot
 * counted across all loops and sets a frame just when the slot changes; stop() puts the kept frame
 * back. The animation stays retained until the action is destroyed.
 */
#include "orv/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/Animation.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"

namespace orv {

Animate* Animate::create(Animation* animation) {
    if (!ORV_CHECK(animation != nullptr, "animating a null animation"))
        return nullptr;
    if (!ORV_CHECK(!animation->getFrames().empty(), "animating an animation without frames"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Animate(), &Animate::initWithAnimation, animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    animation->retain();
    animation_ = animation;
    return ActionInterval::initWithDuration(animation->getDuration() *
                                            static_cast<float>(animation->getLoops()));
}

Animate::~Animate() {
    releaseOriginalFrame();
    ORV_SAFE_RELEASE(animation_);
}

void Animate::releaseOriginalFrame() {
    ORV_SAFE_RELEASE_NULL(originalFrame_);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    ORV_ASSERT(sprite_ != nullptr, "running a frame animation on a node that is not a sprite");
    // No real slot is -1, so the first update() after a start sets a frame even if the last run
    // ended on the same one.
    shown_ = -1;
    // A restart without a stop() in between would otherwise leak the frame kept earlier.
    releaseOriginalFrame();
    if (sprite_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite_->displayFrame();
        ORV_SAFE_RETAIN(originalFrame_);
    }
}

void Animate::stop() {
    if (target_ && sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_) {
        sprite_->setDisplayFrame(originalFrame_);
    }
    releaseOriginalFrame();
    sprite_ = nullptr;
    // Comes last because it clears target_, which the test above needs.
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!target_ || !sprite_)
        return;
    const std::vector<SpriteFrame*>& frames = animation_->getFrames();
    const long count = static_cast<long>(frames.size());
    const long loops = static_cast<long>(animation_->getLoops());
    // Which frame of which loop t falls in; t = 1 is the last frame of the
    // last loop, not the first of a loop after it.
    // The time margin keeps a frame whose start falls on a frame boundary
    // from showing one frame late.
    const double total = static_cast<double>(loops * count);
    double position = std::clamp(static_cast<double>(t), 0.0, 1.0) * total;
    if (duration_ > 0)
        position += kTimeEpsilon * total / duration_;
    // With 4 frames and 2 loops, t = 0.5 gives position 4, which is frame 0 of the second loop,
    // and t = 1 gives 8, cut to slot 7, frame 3. With no loops the slot is -1, equal to the
    // initial shown_, so no frame is touched.
    const long slot = std::min(static_cast<long>(std::floor(position)), loops * count - 1);
    if (slot == shown_)
        return;
    shown_ = slot;
    sprite_->setDisplayFrame(frames[static_cast<std::size_t>(slot % count)]);
}

Animate* Animate::reverse() const {
    std::vector<SpriteFrame*> frames(animation_->getFrames().rbegin(),
                                     animation_->getFrames().rend());
    Animation* backwards =
        Animation::create(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    if (!backwards)
        return nullptr;
    backwards->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(backwards);
}

Animate* Animate::clone() const {
    return create(animation_);
}

}  // namespace orv
