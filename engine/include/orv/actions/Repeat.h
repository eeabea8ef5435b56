#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Runs an action a fixed number of times in a row, restarting it on the same
// target each time (a MoveBy repeated three times moves three times as
// far). Time left over at the end of a round carries into the next one.
// Retains the action.
class Repeat : public ActionInterval {
public:
    // Returns an autoreleased action, or null for a null action or zero times.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* reverse() const override;
    Repeat* clone() const override;
    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 1;
    unsigned int roundsDone_ = 0;
};

}  // namespace orv
