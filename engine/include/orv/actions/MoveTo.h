#pragma once

#include "orv/actions/MoveBy.h"

namespace orv {

// Moves its target to a fixed position over the duration; the last step
// places it there exactly. Not reversible: where it came from is only known
// once it runs.
class MoveTo : public MoveBy {
public:
    // Returns an autoreleased action.
    static MoveTo* create(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    MoveTo* reverse() const override { return nullptr; }
    MoveTo* clone() const override;

protected:
    MoveTo() = default;
    bool initWithDuration(float duration, const Point& position);

    Point position_;
};

}  // namespace orv
