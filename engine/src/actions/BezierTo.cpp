#include "orv/actions/BezierTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/scene/Node.h"

namespace orv {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new (std::nothrow) BezierTo();
    return actions_detail::finishCreate(action,
                                        action && action->initWithDuration(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    setPath(target->getPosition(), config_);
}

BezierTo* BezierTo::clone() const {
    return create(duration_, config_);
}

}  // namespace orv
