#pragma once

#include "orv/actions/ProgressFromTo.h"

namespace orv {

// Drives a progress target's percentage from its current value to a fixed
// one over the duration.
class ProgressTo : public ProgressFromTo {
public:
    // Returns an autoreleased action.
    static ProgressTo* create(float duration, float percentage);

    void startWithTarget(Node* target) override;
    ProgressTo* reverse() const override { return nullptr; }
    ProgressTo* clone() const override;

protected:
    ProgressTo() = default;
};

}  // namespace orv
