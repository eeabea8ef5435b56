/*
 * Multiplies a node's scale by factors over time, using ScaleTo for the start values.
 */
#include "orv/actions/ScaleBy.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased(new (std::nothrow) ScaleBy(), &ScaleBy::initWithDuration, duration,
                              scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the absolute goals the base call just set: a start of 2 and a factor of 1.5 end at
    // 3.
    endX_ = startX_ * scaleX_;
    endY_ = startY_ * scaleY_;
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse, so there is no reverse.
    if (scaleX_ == 0 || scaleY_ == 0)
        return nullptr;
    return create(duration_, 1 / scaleX_, 1 / scaleY_);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, scaleX_, scaleY_);
}

}  // namespace orv
