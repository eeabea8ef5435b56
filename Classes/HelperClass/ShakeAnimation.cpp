/*
 * Jitters a node at random around its starting point and puts it back at the end. Starting records
 * the position, each update draws a new offset scaled by progress, and stopping restores the
 * recorded position.
 */
#include "HelperClass/ShakeAnimation.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/platform/Random.h"
#include "orv/scene/Node.h"

namespace {

// Uniform in [low, high) from the 48-bit generator (its values lie below
// 2^31).
float randomBetween(float low, float high) {
    // Dividing by 2^31 maps the integer to [0, 1); double holds all 31 bits exactly, which float
    // would not.
    const double unit = static_cast<double>(orv::random::lrand48()) / 2147483648.0;
    return static_cast<float>(low + (high - low) * unit);
}

}  // namespace

ShakeAnimation* ShakeAnimation::create(float duration, float strengthX, float strengthY) {
    return orv::createAutoreleased(new (std::nothrow) ShakeAnimation(),
                                   &ShakeAnimation::initWithDuration, duration, strengthX,
                                   strengthY);
}

ShakeAnimation* ShakeAnimation::create(float duration, float strength) {
    return create(duration, strength, strength);
}

bool ShakeAnimation::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration))
        return false;
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    return true;
}

void ShakeAnimation::startWithTarget(orv::Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getPositionX();
        startY_ = target->getPositionY();
    }
}

void ShakeAnimation::update(float t) {
    orv::Node* target = getTarget();
    if (!target)
        return;
    // With strength 8 the offset stays within 2 points at t = 0.25 and within 8 at t = 1.
    const float dx = randomBetween(-strengthX_, strengthX_) * t;
    const float dy = randomBetween(-strengthY_, strengthY_) * t;
    // Offsets are added to the start, not to the current position, so they cannot accumulate into
    // a drift.
    target->setPosition(startX_ + dx, startY_ + dy);
}

void ShakeAnimation::stop() {
    // The target is fetched before the base class stops, so the restore does not depend on what
    // that call leaves of it.
    if (orv::Node* target = getTarget())
        target->setPosition(startX_, startY_);
    ActionInterval::stop();
}

ShakeAnimation* ShakeAnimation::clone() const {
    return create(getDuration(), strengthX_, strengthY_);
}
