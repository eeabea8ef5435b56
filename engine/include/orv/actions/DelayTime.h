#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Does nothing for its duration; the building block of timed chains.
class DelayTime : public ActionInterval {
public:
    // Returns an autoreleased action.
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* reverse() const override;
    DelayTime* clone() const override;

protected:
    DelayTime() = default;
};

}  // namespace orv
