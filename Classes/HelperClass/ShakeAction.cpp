/*
 * Moves a node along a horizontal sine wave for the length of an interval action. Creation stores
 * the settings, starting captures the node's position and derives the angular speed, and each
 * update computes the position afresh from these, so errors do not pile up from frame to frame.
 */
#include "HelperClass/ShakeAction.h"

#include <cmath>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace {
// The game's own two pi, kept so that a 1 s shake ends where it did.
constexpr float kTurn = 6.283f;
}  // namespace

ShakeAction* ShakeAction::create(float duration, float strength, float frequency) {
    return orv::createAutoreleased(new (std::nothrow) ShakeAction(), &ShakeAction::initWithDuration,
                                   duration, strength, frequency);
}

bool ShakeAction::initWithDuration(float duration, float strength, float frequency) {
    if (!ActionInterval::initWithDuration(duration))
        return false;
    strength_ = strength;
    frequency_ = frequency;
    return true;
}

void ShakeAction::startWithTarget(orv::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target ? target->getPosition() : orv::Point();
    const float duration = getDuration();
    // Frequency 10 over 2 s gives 10 x 6.283 / 2 = 31.415, about five swings. A duration of 0
    // would divide by zero, so it gets no swing.
    angularSpeed_ = duration > 0 ? frequency_ * kTurn / duration : 0;
    currentAngle_ = 0;
    lastOffset_ = 0;
    lastProgress_ = 0;
}

void ShakeAction::update(float t) {
    orv::Node* target = getTarget();
    if (!target)
        return;
    currentAngle_ = angularSpeed_ * t;
    lastOffset_ = strength_ * std::sin(currentAngle_);
    lastProgress_ = t;
    target->setPosition(startPosition_.x + lastOffset_, startPosition_.y);
}

ShakeAction* ShakeAction::clone() const {
    return create(getDuration(), strength_, frequency_);
}
