#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Turns its target to a fixed angle (degrees, clockwise) the short way round:
// a node at 350 turning to 10 turns 20 degrees forward, not 340 back. The
// last step sets the angle exactly (or the same angle a whole turn away, when
// that is the short way from where the node stood).
class RotateTo : public ActionInterval {
public:
    // Returns an autoreleased action.
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    RotateTo() = default;
    bool initWithDuration(float duration, float degrees);

    float degrees_ = 0;
    float start_ = 0;
    float end_ = 0;
};

}  // namespace orv
