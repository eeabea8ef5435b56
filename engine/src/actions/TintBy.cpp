/*
 * Shifts a node's colour by signed amounts per channel over time. The end colour is worked out at
 * start from the node's colour then, and update() blends between the two.
 */
#include "orv/actions/TintBy.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

using actions_detail::toByte;

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                       std::int16_t deltaBlue) {
    return createAutoreleased(new (std::nothrow) TintBy(), &TintBy::initWithDuration, duration,
                              deltaRed, deltaGreen, deltaBlue);
}

// The deltas are 16 bits wide so that they can cover -255 to 255, which no 8-bit type holds.
bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                              std::int16_t deltaBlue) {
    deltaRed_ = deltaRed;
    deltaGreen_ = deltaGreen;
    deltaBlue_ = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
    // The sums are made as int and can leave the byte range, as 200 + 100 = 300 does, so each goes
    // through toByte before it is stored.
    to_ = Color3B(toByte(static_cast<float>(from_.r + deltaRed_)),
                  toByte(static_cast<float>(from_.g + deltaGreen_)),
                  toByte(static_cast<float>(from_.b + deltaBlue_)));
}

void TintBy::update(float t) {
    if (target_)
        target_->setColor(actions_detail::lerpColor(from_, to_, t));
}

TintBy* TintBy::reverse() const {
    // Negating a 16-bit value yields an int, hence the casts.
    return create(duration_, static_cast<std::int16_t>(-deltaRed_),
                  static_cast<std::int16_t>(-deltaGreen_), static_cast<std::int16_t>(-deltaBlue_));
}

TintBy* TintBy::clone() const {
    return create(duration_, deltaRed_, deltaGreen_, deltaBlue_);
}

}  // namespace orv
