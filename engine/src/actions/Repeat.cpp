/*
 * Plays a finite action a fixed number of times within one interval. Progress is turned back into
 * seconds, and the rounds that this time has passed are finished, stopped and restarted in turn.
 * roundsDone_ only grows during a run, so each round is completed once.
 */
#include "orv/actions/Repeat.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!ORV_CHECK(action != nullptr, "repeating a null action"))
        return nullptr;
    if (!ORV_CHECK(times > 0, "repeating an action zero times"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Repeat(), &Repeat::initWithAction, action, times);
}

// The whole lasts times rounds: an inner action of 2 seconds played 3 times takes 6.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    action->retain();
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    ORV_SAFE_RELEASE(inner_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    roundsDone_ = 0;
    inner_->startWithTarget(target_);
}

void Repeat::stop() {
    // Once all rounds are done, update() has already stopped the inner action.
    if (target_ && roundsDone_ < times_)
        inner_->stop();
    roundsDone_ = times_;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    const double round = inner_->getDuration();
    while (target_ && roundsDone_ < times_) {
        const double begin = roundsDone_ * round;
        // With rounds of 2 seconds played 3 times, t = 0.75 is 4.5 seconds: two rounds finish and
        // the third gets (4.5 - 4) / 2 = 0.25. At t = 1 this test is skipped, so rounding cannot
        // leave a round open.
        if (t < 1.0f && now + kTimeEpsilon < begin + round) {
            inner_->update(static_cast<float>(std::clamp((now - begin) / round, 0.0, 1.0)));
            return;
        }
        inner_->update(1.0f);
        // The round may have stopped this repeat; then nothing more runs.
        if (!target_)
            return;
        inner_->stop();
        ++roundsDone_;
        if (roundsDone_ < times_)
            inner_->startWithTarget(target_);
    }
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

}  // namespace orv
