#include "orv/actions/RotateTo.h"

#include <cmath>
#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased(new (std::nothrow) RotateTo(), &RotateTo::initWithDuration, duration,
                              degrees);
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    degrees_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The goal, moved by whole turns to within half a turn of the start; no
    // turns are added when it is already there, so the end is exact.
    const float turns = std::round((degrees_ - start_) / 360.0f);
    end_ = degrees_ - 360.0f * turns;
}

void RotateTo::update(float t) {
    if (target_)
        target_->setRotation(actions_detail::lerp(start_, end_, t));
}

RotateTo* RotateTo::clone() const {
    return create(duration_, degrees_);
}

}  // namespace orv
