/*
 * Turns a node by a fixed number of degrees over time, measured from its rotation at start.
 * Reversing negates the delta.
 */
#include "orv/actions/RotateBy.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleased(new (std::nothrow) RotateBy(), &RotateBy::initWithDuration, duration,
                              deltaDegrees);
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Not wrapped to one turn: 350 plus 20 gives 370, so the blend keeps its direction, and deltas
    // beyond 360 make full turns.
    end_ = start_ + delta_;
}

void RotateBy::update(float t) {
    if (target_)
        target_->setRotation(actions_detail::lerp(start_, end_, t));
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -delta_);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

}  // namespace orv
