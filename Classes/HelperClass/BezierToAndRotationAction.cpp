/*
 * Moves a node along a bezier curve and turns it to face its path: each update() notes the
 * position, lets BezierTo move the node and takes the heading from the two positions.
 */
#include "HelperClass/BezierToAndRotationAction.h"

#include <new>

#include "HelperClass/MathHelper.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

BezierToAndRotationAction* BezierToAndRotationAction::create(float duration,
                                                             const orv::BezierConfig& bezier) {
    return orv::createAutoreleased(new (std::nothrow) BezierToAndRotationAction(),
                                   &BezierToAndRotationAction::initWithDuration, duration, bezier);
}

void BezierToAndRotationAction::startWithTarget(orv::Node* target) {
    BezierTo::startWithTarget(target);
    previousPosition_ = target ? target->getPosition() : orv::Point();
}

void BezierToAndRotationAction::update(float t) {
    orv::Node* target = getTarget();
    if (!target)
        return;
    // Must be read before BezierTo::update() moves the target; read after it, both positions would
    // be equal and the rotation would never change.
    previousPosition_ = target->getPosition();
    BezierTo::update(t);
    const orv::Point now = target->getPosition();
    // A step that did not move has no direction: keep the last heading.
    if (now.x == previousPosition_.x && now.y == previousPosition_.y)
        return;
    target->setRotation(MathHelper::degreeFromPos(previousPosition_, now));
}

BezierToAndRotationAction* BezierToAndRotationAction::clone() const {
    return create(getDuration(), getConfig());
}
