/*
 * Moves a node to an absolute position by filling in the start, end and delta at start time.
 */
#include "orv/actions/MoveTo.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased(new (std::nothrow) MoveTo(), &MoveTo::initWithDuration, duration,
                              position);
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    position_ = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = position_;
    // The offset depends on where the node stands at start, so it cannot be known at creation and
    // is recomputed on each start.
    delta_ = end_ - start_;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, position_);
}

}  // namespace orv
