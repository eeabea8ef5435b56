/*
 * Holds a list of sprite frames that share one delay, along with a loop count and a restore flag.
 * The list owns one reference to each frame: addSpriteFrame takes it and the destructor gives it
 * back, so frames have to enter through addSpriteFrame.
 */
#include "orv/scene/Animation.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/SpriteFrame.h"

namespace orv {

Animation* Animation::create() {
    return createAutoreleased(new (std::nothrow) Animation());
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops) {
    // Checked before anything is built, since addSpriteFrame would skip a null and leave a shorter
    // animation.
    if (!ORV_CHECK(std::find(frames.begin(), frames.end(), nullptr) == frames.end(),
                   "an animation holds a null frame"))
        return nullptr;
    if (!ORV_CHECK(loops > 0, "an animation plays at least once"))
        return nullptr;
    Animation* animation = create();
    if (!animation)
        return nullptr;
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->loops_ = loops;
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_)
        frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!ORV_CHECK(frame != nullptr, "adding a null frame to an animation"))
        return;
    frame->retain();
    frames_.push_back(frame);
}

void Animation::setDelayPerUnit(float delay) {
    delayPerUnit_ = std::max(0.0f, delay);
}

void Animation::setLoops(unsigned int loops) {
    if (ORV_CHECK(loops > 0, "an animation plays at least once"))
        loops_ = loops;
}

// Covers a single pass: 8 frames at 0.5 give 4, whatever loops_ says.
float Animation::getDuration() const {
    return delayPerUnit_ * static_cast<float>(frames_.size());
}

// The copy has its own list but shares the frame objects, each retained once more.
Animation* Animation::clone() const {
    Animation* copy = create(frames_, delayPerUnit_, loops_);
    if (copy)
        copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

}  // namespace orv
