#include "orv/actions/ProgressTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/actions/ProgressTarget.h"

namespace orv {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new (std::nothrow) ProgressTo();
    return actions_detail::finishCreate(
        action, action && action->initWithDuration(duration, 0, percentage));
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
