#pragma once

#include "orv/actions/Action.h"

namespace orv {

class ProgressTarget;

// Drives a progress target's percentage from one value to another over the
// duration; the last step sets the end value exactly. On a node that is not
// a ProgressTarget it reports the mistake and does nothing.
class ProgressFromTo : public ActionInterval {
public:
    // Returns an autoreleased action.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ProgressFromTo* reverse() const override;
    ProgressFromTo* clone() const override;

protected:
    ProgressFromTo() = default;
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    float from_ = 0;
    float to_ = 100;
    ProgressTarget* progress_ = nullptr;
};

}  // namespace orv
