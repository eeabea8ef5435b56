/*
 * Shifts a node by a fixed offset over time. The end points are worked out at start from the
 * node's position then, and update() blends between them.
 */
#include "orv/actions/MoveBy.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased(new (std::nothrow) MoveBy(), &MoveBy::initWithDuration, duration,
                              delta);
}

bool MoveBy::initWithDuration(float duration, const Point& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // From (10, 0) with a delta of (5, 0) the end is (15, 0), and t = 0.5 gives (12.5, 0).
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
