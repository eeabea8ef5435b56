/*
 * Brings a node's horizontal and vertical scale to absolute goals over time, each axis on its own.
 * The start values are read when the action starts, and update() blends both axes with the same
 * progress.
 */
#include "orv/actions/ScaleTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased(new (std::nothrow) ScaleTo(), &ScaleTo::initWithDuration, duration,
                              scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    // The goals are copied into separate end fields, so a subclass can change the ends after this
    // call while scaleX_ and scaleY_ keep the values given at creation.
    endX_ = scaleX_;
    endY_ = scaleY_;
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(actions_detail::lerp(startX_, endX_, t));
    target_->setScaleY(actions_detail::lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, scaleX_, scaleY_);
}

}  // namespace orv
