/*
 * Fades a node from the color it has when the action starts to a fixed end color.
 */
#include "orv/actions/TintTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return createAutoreleased(new (std::nothrow) TintTo(), &TintTo::initWithDuration, duration,
                              Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    to_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start rather than at creation, so a run begins from the color the node has by then.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_)
        target_->setColor(actions_detail::lerpColor(from_, to_, t));
}

TintTo* TintTo::clone() const {
    // from_ is left out because the clone reads its own when it starts.
    return create(duration_, to_.r, to_.g, to_.b);
}

}  // namespace orv
