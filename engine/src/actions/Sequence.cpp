/*
 * Plays actions one after another on a single timeline. Their running end times are stored at
 * creation, and update() turns progress into seconds, finishes each step that time has passed and
 * hands the rest to the current one. Only the current step is started at any moment, and current_
 * equals the number of steps once the sequence is over.
 */
#include "orv/actions/Sequence.h"

#include <algorithm>
#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!ORV_CHECK(!actions.empty(), "a sequence needs at least one action"))
        return nullptr;
    // Checked up front because initWithActions() uses each pointer without a test.
    if (!ORV_CHECK(std::find(actions.begin(), actions.end(), nullptr) == actions.end(),
                   "a sequence holds a null action"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Sequence(), &Sequence::initWithActions, actions);
}

// Keeps one end time per step: durations 1, 2 and 0.5 give 1, 3 and 3.5. The sum is held as a
// double to limit rounding in long sequences.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        actions_.push_back(action);
        total += action->getDuration();
        ends_.push_back(total);
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_)
        action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    beginStep(0);
}

// An index past the last step is allowed and just marks the end.
void Sequence::beginStep(std::size_t index) {
    current_ = index;
    if (current_ < actions_.size())
        actions_[current_]->startWithTarget(target_);
}

void Sequence::stop() {
    // Earlier steps were stopped when they finished and later ones never started, so just the
    // current one needs it.
    if (target_ && current_ < actions_.size())
        actions_[current_]->stop();
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        // With steps of 1 and 3 seconds, t = 0.5 is 2 seconds: the first step finishes and the
        // second gets (2 - 1) / 3, about 0.33. At t = 1 all remaining steps are finished, whatever
        // the rounding.
        if (t < 1.0f && now + kTimeEpsilon < end) {
            // Not reached when end == begin, so the division is safe.
            const double local = std::clamp((now - begin) / (end - begin), 0.0, 1.0);
            step->update(static_cast<float>(local));
            return;
        }
        step->update(1.0f);
        // The step may have stopped this sequence (a call that removed the
        // node); then nothing more runs.
        if (!target_)
            return;
        // The old step ends before the next one starts, so the next reads the node as this one
        // left it.
        step->stop();
        beginStep(current_ + 1);
    }
}

// Both the order and each step are reversed; one step without a reverse makes the whole fail.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    if (!actions_detail::cloneAll(actions_, &copies))
        return nullptr;
    return create(copies);
}

}  // namespace orv
