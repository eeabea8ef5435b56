/*
 * Drives a node's percentage from its current value to a goal, reusing ProgressFromTo.
 */
#include "orv/actions/ProgressTo.h"

#include <new>

#include "orv/actions/ProgressTarget.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    // The 0 only fills the from value until startWithTarget() replaces it with the node's own
    // percentage.
    return createAutoreleased(new (std::nothrow) ProgressTo(), &ProgressTo::initWithDuration,
                              duration, 0, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (progress_)
        from_ = progress_->getPercentage();
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

}  // namespace orv
