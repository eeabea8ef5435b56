#pragma once

#include "orv/actions/Action.h"
#include "orv/base/Geometry.h"

namespace orv {

// A cubic curve from the target's position: two control points that pull the
// path and the point where it ends.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Moves its target along a cubic curve whose points are offsets from where
// the target stands when the action starts. The last step places it exactly
// at start + end offset.
class BezierBy : public ActionInterval {
public:
    // Returns an autoreleased action.
    static BezierBy* create(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The same curve run backwards from its end.
    BezierBy* reverse() const override;
    BezierBy* clone() const override;
    const BezierConfig& getConfig() const { return config_; }

protected:
    BezierBy() = default;
    bool initWithDuration(float duration, const BezierConfig& config);
    // The curve's points in the target's parent space, set at the start.
    void setPath(const Point& start, const BezierConfig& absolute);

    BezierConfig config_;
    Point start_;
    BezierConfig path_;
};

}  // namespace orv
