/*
 * Runs any action, finite or not, at a changeable speed by scaling the time passed to each step.
 * It has no clock of its own: being done is decided by the inner action.
 */
#include "orv/actions/Speed.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

Speed* Speed::create(Action* action, float speed) {
    if (!ORV_CHECK(action != nullptr, "changing the speed of a null action"))
        return nullptr;
    // Zero is allowed and holds the inner action still.
    if (!ORV_CHECK(speed >= 0, "an action's speed cannot be negative"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Speed(), &Speed::initWithAction, action, speed);
}

bool Speed::initWithAction(Action* action, float speed) {
    action->retain();
    inner_ = action;
    speed_ = speed;
    return true;
}

Speed::~Speed() {
    ORV_SAFE_RELEASE(inner_);
}

void Speed::setSpeed(float speed) {
    // A negative speed is refused and the old one stays in force.
    if (ORV_CHECK(speed >= 0, "an action's speed cannot be negative"))
        speed_ = speed;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target_);
}

void Speed::stop() {
    if (target_)
        inner_->stop();
    Action::stop();
}

bool Speed::isDone() const {
    return inner_->isDone();
}

void Speed::step(float dt) {
    // A step of 0.1 seconds at speed 2 advances the inner action by 0.2.
    if (target_)
        inner_->step(dt * speed_);
}

Speed* Speed::clone() const {
    Action* copy = inner_->clone();
    return copy ? create(copy, speed_) : nullptr;
}

}  // namespace orv
