/*
 * Moves a node's opacity to a fixed goal over time. The goal is set at creation, the starting
 * opacity only at start, and update() blends the two.
 */
#include "orv/actions/FadeTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased(new (std::nothrow) FadeTo(), &FadeTo::initWithDuration, duration,
                              opacity);
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    to_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so changes made to the node in between count.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_)
        target_->setOpacity(actions_detail::lerpByte(from_, to_, t));
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

}  // namespace orv
