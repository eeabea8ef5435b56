/*
 * Plays several actions at the same time on one node, lasting as long as the longest. update()
 * turns progress into seconds and scales it to each part's own length, so shorter parts end early.
 * finished_ runs parallel to actions_ and records which parts have been completed and stopped, so
 * that neither happens twice in a run.
 */
#include "orv/actions/Spawn.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "ActionSupport.h"
#include "orv/actions/DelayTime.h"
#include "orv/actions/Sequence.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!ORV_CHECK(!actions.empty(), "a spawn needs at least one action"))
        return nullptr;
    if (!ORV_CHECK(std::find(actions.begin(), actions.end(), nullptr) == actions.end(),
                   "a spawn holds a null action"))
        return nullptr;
    // The parts run side by side, so one object listed twice would be started and updated twice
    // while having a single state.
    std::unordered_set<FiniteTimeAction*> distinct(actions.begin(), actions.end());
    if (!ORV_CHECK(distinct.size() == actions.size(), "a spawn holds the same action twice"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Spawn(), &Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        actions_.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return ActionInterval::initWithDuration(longest);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) {
        // Starting a part may stop this spawn, and then the remaining parts must not start.
        if (!target_)
            return;
        action->startWithTarget(target_);
    }
}

void Spawn::stop() {
    if (target_) {
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            // Finished parts were already stopped by update().
            if (!finished_[i])
                actions_[i]->stop();
        }
    }
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i])
            continue;
        FiniteTimeAction* part = actions_[i];
        const double length = part->getDuration();
        // With parts of 2 and 4 seconds, t = 0.25 is 1 second, so they get 0.5 and 0.25. At t =
        // 0.5 the first is finished while the second gets 0.5. At t = 1 all open parts are
        // finished.
        if (t < 1.0f && now + kTimeEpsilon < length) {
            // Progress below zero, as an overshooting ease may pass in, is held at the part's
            // start.
            part->update(static_cast<float>(std::max(0.0, now / length)));
            continue;
        }
        part->update(1.0f);
        // The part may have stopped this spawn, and the part with it; then
        // nothing more runs.
        if (!target_)
            return;
        // Marked before the call, so if stopping the part leads to stop() on this spawn, the part
        // is not stopped again.
        finished_[i] = true;
        part->stop();
    }
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back)
            return nullptr;
        // Parts that began together must end together when played backwards. With parts of 1 and 3
        // seconds, the reversed short one waits 2 seconds first.
        const float wait = duration_ - action->getDuration();
        if (wait > 0)
            back = Sequence::create(DelayTime::create(wait), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!actions_detail::cloneAll(actions_, &copies))
        return nullptr;
    return create(copies);
}

}  // namespace orv
