#pragma once

#include "orv/actions/BezierBy.h"

namespace orv {

// Moves its target along a cubic curve from where it stands to a fixed end,
// with fixed control points (all in the parent's space). The last step
// places it exactly at the end. Subclasses that follow the path (turning
// the target along it) override update and call this one first.
class BezierTo : public BezierBy {
public:
    // Returns an autoreleased action.
    static BezierTo* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    BezierTo* reverse() const override { return nullptr; }
    BezierTo* clone() const override;

protected:
    BezierTo() = default;
};

}  // namespace orv
