#pragma once

#include "orv/actions/ScaleTo.h"

namespace orv {

// Multiplies its target's scale by fixed factors over the duration.
class ScaleBy : public ScaleTo {
public:
    // Each returns an autoreleased action.
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    // Null when a factor is zero: nothing scales back from nothing.
    ScaleBy* reverse() const override;
    ScaleBy* clone() const override;

protected:
    ScaleBy() = default;
};

}  // namespace orv
