#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Runs another action at a changed rate: 2 runs it twice as fast, 0.5 half
// as fast, 0 holds it. The rate can change while it runs. Done when the
// inner action is. Retains the action.
class Speed : public Action {
public:
    // Returns an autoreleased action, or null for a null action or a negative
    // rate.
    static Speed* create(Action* action, float speed);
    ~Speed() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    Speed* clone() const override;

    float getSpeed() const { return speed_; }
    // A negative rate is refused and the rate kept.
    void setSpeed(float speed);
    Action* getInnerAction() const { return inner_; }

protected:
    Speed() = default;
    bool initWithAction(Action* action, float speed);

private:
    Action* inner_ = nullptr;
    float speed_ = 1;
};

}  // namespace orv
