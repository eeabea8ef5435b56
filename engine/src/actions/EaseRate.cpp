/*
 * Bends the progress of a wrapped interval action through curves shaped by a stored rate. Each
 * ease() hands t and rate_ to the matching ease_curves function, and the factories set both the
 * inner action and the rate through initWithAction. Reversing or cloning first derives a new inner
 * action and then wraps it with the same rate, giving null when no inner action comes back.
 */
#include "orv/actions/EaseRate.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased(new (std::nothrow) EaseIn(), &EaseIn::initWithAction, action, rate);
}

float EaseIn::ease(float t) const {
    return ease_curves::rateIn(t, rate_);
}

// An ease-in seen backwards is an ease-out, so the curve changes type along with the inner action.
ActionEase* EaseIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseOut::create(back, rate_) : nullptr;
}

EaseIn* EaseIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased(new (std::nothrow) EaseOut(), &EaseOut::initWithAction, action, rate);
}

float EaseOut::ease(float t) const {
    return ease_curves::rateOut(t, rate_);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseIn::create(back, rate_) : nullptr;
}

EaseOut* EaseOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased(new (std::nothrow) EaseInOut(), &EaseInOut::initWithAction, action,
                              rate);
}

float EaseInOut::ease(float t) const {
    return ease_curves::rateInOut(t, rate_);
}

// The in-out curve is its own mirror, so only the inner action is reversed.
ActionEase* EaseInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseInOut::create(back, rate_) : nullptr;
}

EaseInOut* EaseInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, rate_) : nullptr;
}

}  // namespace orv
