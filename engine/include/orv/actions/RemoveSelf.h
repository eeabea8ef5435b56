#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Removes the target from its parent; with cleanup (the default) the
// target's actions and schedules stop, this one's sequence included, and
// nothing after it runs.
class RemoveSelf : public ActionInstant {
public:
    // Returns an autoreleased action.
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;

private:
    bool cleanup_ = true;
};

}  // namespace orv
