/*
 * Plays an interval action over and over with no end of its own. Each step advances the inner
 * action, and when a round is done it is restarted and given the time left over, so one long step
 * can cover several rounds.
 */
#include "orv/actions/RepeatForever.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!ORV_CHECK(action != nullptr, "repeating a null action"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) RepeatForever(), &RepeatForever::initWithAction,
                              action);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    action->retain();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() {
    ORV_SAFE_RELEASE(inner_);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target_);
}

void RepeatForever::stop() {
    if (target_)
        inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_)
        return;
    inner_->step(dt);
    // The target is tested again each time because the inner action may stop this one while it
    // runs.
    while (target_ && inner_->isDone()) {
        // May be a hair below zero when the round ended within the time
        // margin; carrying it keeps the long-run timing exact.
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A round without length could be done again at once, and the loop would never end.
        if (inner_->getDuration() <= 0)
            return;
        inner_->step(static_cast<float>(leftover));
    }
}

RepeatForever* RepeatForever::reverse() const {
    auto* back = dynamic_cast<ActionInterval*>(inner_->reverse());
    return back ? create(back) : nullptr;
}

RepeatForever* RepeatForever::clone() const {
    ActionInterval* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
