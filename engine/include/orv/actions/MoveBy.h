#pragma once

#include "orv/actions/Action.h"
#include "orv/base/Geometry.h"

namespace orv {

// Moves its target by a fixed offset over the duration, from wherever the
// target stands when the action starts. The last step places the target
// exactly at start + offset.
class MoveBy : public ActionInterval {
public:
    // Returns an autoreleased action.
    static MoveBy* create(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* reverse() const override;
    MoveBy* clone() const override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Point& delta);

    Point delta_;
    Point start_;
    Point end_;
};

}  // namespace orv
