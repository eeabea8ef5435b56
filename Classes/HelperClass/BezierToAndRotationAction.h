#pragma once

#include "orv/actions/BezierTo.h"

// A bezier move that turns its target along the path: after every step the
// target's rotation points from where it stood before the step to where it
// stands now, so a sprite drawn pointing up faces its direction of travel.
// Invariant: the last step places the target at the curve's end.
class BezierToAndRotationAction : public orv::BezierTo {
public:
    // Returns an autoreleased action.
    static BezierToAndRotationAction* create(float duration, const orv::BezierConfig& bezier);

    void startWithTarget(orv::Node* target) override;
    void update(float t) override;
    BezierToAndRotationAction* clone() const override;

protected:
    BezierToAndRotationAction() = default;

private:
    // The target's position before the current step.
    orv::Point previousPosition_;
};
