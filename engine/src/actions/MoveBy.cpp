#include "orv/actions/MoveBy.h"

#include <new>

#include "ActionSupport.h"
#include "orv/scene/Node.h"

namespace orv {

using actions_detail::finishCreate;

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new (std::nothrow) MoveBy();
    return finishCreate(action, action && action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (target_)
        target_->setPosition(actions_detail::lerp(start_, end_, t));
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

}  // namespace orv
