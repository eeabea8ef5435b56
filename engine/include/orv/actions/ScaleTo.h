#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Scales its target to fixed factors over the duration; the last step sets
// them exactly.
class ScaleTo : public ActionInterval {
public:
    // Each returns an autoreleased action.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float scaleX_ = 1, scaleY_ = 1;
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

}  // namespace orv
