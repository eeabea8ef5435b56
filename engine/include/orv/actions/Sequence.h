#pragma once

#include <initializer_list>
#include <vector>

#include "orv/actions/Action.h"

namespace orv {

// Runs its actions one after the other; its duration is the sum of theirs.
// Invariants:
// - Steps follow one clock: time left over when a step ends carries into the
//   next, so a chain of steps ends exactly when the sum of their durations
//   has passed, on whatever frame boundaries.
// - A step with no duration (a call, a show) runs in the frame it is reached,
//   together with every later step that is reached in that frame.
// - Progress only moves forward: under an ease that swings back (back,
//   elastic) the sequence holds the step it has reached.
// Retains its actions.
class Sequence : public ActionInterval {
public:
    // Each returns an autoreleased sequence, or null when there is no action
    // or one of them is null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Null when a step cannot be reversed.
    Sequence* reverse() const override;
    // Null when a step cannot be copied.
    Sequence* clone() const override;
    // Borrowed.
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    void beginStep(std::size_t index);

    std::vector<FiniteTimeAction*> actions_;
    // Where each step ends, in seconds from the start of the sequence.
    std::vector<double> ends_;
    // The running step; actions_.size() once every step has ended.
    std::size_t current_ = 0;
};

}  // namespace orv
