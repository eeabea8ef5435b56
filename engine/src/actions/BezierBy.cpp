/*
 * Moves a node along a cubic Bezier curve given as offsets from where the node stands at the
 * start. startWithTarget() turns the offsets into absolute points through setPath(), and update()
 * computes the position from these alone, so moves made by others in the meantime are overwritten.
 */
#include "orv/actions/BezierBy.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

namespace {
// Bernstein form: exactly p0 at t = 0 and exactly p3 at t = 1.
float cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased(new (std::nothrow) BezierBy(), &BezierBy::initWithDuration, duration,
                              config);
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    config_ = config;
    return ActionInterval::initWithDuration(duration);
}

void BezierBy::setPath(const Point& start, const BezierConfig& absolute) {
    start_ = start;
    path_ = absolute;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Point start = target->getPosition();
    setPath(start, {start + config_.controlPoint1, start + config_.controlPoint2,
                    start + config_.endPosition});
}

void BezierBy::update(float t) {
    if (!target_)
        return;
    const float x =
        cubic(start_.x, path_.controlPoint1.x, path_.controlPoint2.x, path_.endPosition.x, t);
    const float y =
        cubic(start_.y, path_.controlPoint1.y, path_.controlPoint2.y, path_.endPosition.y, t);
    target_->setPosition(x, y);
}

BezierBy* BezierBy::reverse() const {
    const Point end = config_.endPosition;
    // The way back starts at the old end, so the control points swap and are measured from there:
    // (0, 10), (5, 10), end (20, 0) becomes (-15, 10), (-20, 10), end (-20, 0).
    return create(duration_, {config_.controlPoint2 - end, config_.controlPoint1 - end, -end});
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

}  // namespace orv
