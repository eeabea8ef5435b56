#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Runs an interval action over and over until it is stopped; it is never
// done, so it has no duration and cannot be part of a sequence. Each round
// restarts the action on the same target, and time left over at the end of
// a round carries into the next, so rounds do not drift. A round of zero
// length runs once per frame. Retains the action.
class RepeatForever : public Action {
public:
    // Returns an autoreleased action, or null for a null action.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    RepeatForever* reverse() const;
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;
    bool initWithAction(ActionInterval* action);

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace orv
