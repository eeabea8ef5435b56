/*
 * Moves a node from its position at the start along a cubic Bezier curve whose configured points
 * are absolute.
 */
#include "orv/actions/BezierTo.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased(new (std::nothrow) BezierTo(), &BezierTo::initWithDuration, duration,
                              config);
}

void BezierTo::startWithTarget(Node* target) {
    // The BezierBy version is bypassed because it would add the start position to each point.
    ActionInterval::startWithTarget(target);
    setPath(target->getPosition(), config_);
}

BezierTo* BezierTo::clone() const {
    return create(duration_, config_);
}

}  // namespace orv
