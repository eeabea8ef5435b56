#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Turns its target by a fixed angle (degrees, clockwise) over the duration.
class RotateBy : public ActionInterval {
public:
    // Returns an autoreleased action.
    static RotateBy* create(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* reverse() const override;
    RotateBy* clone() const override;

protected:
    RotateBy() = default;
    bool initWithDuration(float duration, float deltaDegrees);

    float delta_ = 0;
    float start_ = 0;
    float end_ = 0;
};

}  // namespace orv
