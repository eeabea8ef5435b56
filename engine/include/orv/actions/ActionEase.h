#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Runs an interval action with its progress mapped through a curve, so it
// starts or ends slowly, overshoots or bounces. Every curve starts at 0 and
// ends at 1 exactly, so an eased action begins and ends where the plain one
// would. Retains the action.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve, for t strictly between 0 and 1.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // Autoreleased, or null when the inner action cannot be reversed
    // (copied).
    ActionInterval* reversedInner() const;
    ActionInterval* clonedInner() const;

    ActionInterval* inner_ = nullptr;
};

// An ease whose curve has a rate (the power of EaseIn and its kin).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    EaseRateAction() = default;
    // A rate that is not positive is refused.
    bool initWithAction(ActionInterval* action, float rate);

    float rate_ = 1;
};

}  // namespace orv
