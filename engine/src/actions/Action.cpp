/*
 * Keeps the time of actions: an interval adds up dt and gives update() a progress from 0 to 1,
 * while an instant passes 1 and is done after its first step. startWithTarget() has to come before
 * step(), as it resets what isDone() reads.
 */
#include "orv/actions/Action.h"

#include <algorithm>

namespace orv {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    // std::max also turns a NaN duration into zero.
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = 1.0f;
    // A zero duration or a remainder within kTimeEpsilon skips the division and gives exactly 1,
    // in line with isDone().
    if (duration_ > 0 && elapsed_ + kTimeEpsilon < duration_) {
        t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.0f);
}

}  // namespace orv
