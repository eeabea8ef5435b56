/*
 * Wraps an interval action and reshapes its progress: update() bends t through the subclass's
 * ease() and drives inner_ with it, without stepping it. Start and stop are forwarded, so both
 * actions share a target, and inner_ is retained until destruction.
 */
#include "orv/actions/ActionEase.h"

#include "orv/base/Log.h"

namespace orv {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!ORV_CHECK(action != nullptr, "easing a null action"))
        return false;
    action->retain();
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    ORV_SAFE_RELEASE(inner_);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target_);
}

void ActionEase::stop() {
    // Without a target the inner action is not running, so a second stop() does not reach it.
    if (target_)
        inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!target_)
        return;
    // The ends are pinned: the curves reach 0 and 1 only up to rounding.
    if (t <= 0) {
        inner_->update(0);
    } else if (t >= 1) {
        inner_->update(1);
    } else {
        inner_->update(ease(t));
    }
}

ActionInterval* ActionEase::reversedInner() const {
    // Null when the inner action has no interval as its reverse.
    return dynamic_cast<ActionInterval*>(inner_->reverse());
}

ActionInterval* ActionEase::clonedInner() const {
    return inner_->clone();
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    if (!ORV_CHECK(rate > 0, "an ease rate must be positive"))
        return false;
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

}  // namespace orv
