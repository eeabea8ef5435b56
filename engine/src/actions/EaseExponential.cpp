/*
 * Eases an inner interval action with powers of two: slow then steep for the in form, the opposite
 * for out, and slow at both ends for in-out. ActionEase calls ease() only between the ends and
 * passes the result to the inner action.
 */
#include "orv/actions/EaseExponential.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseExponentialIn(),
                              &EaseExponentialIn::initWithAction, action);
}

float EaseExponentialIn::ease(float t) const {
    // Most of the motion comes late: halfway through, the value is 31 / 1023, about 0.03.
    return ease_curves::exponentialIn(t);
}

ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialOut::create(back) : nullptr;
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    ActionInterval* copy = clonedInner();
    // An inner action that cannot be cloned makes the whole ease uncloneable, and the caller gets
    // null.
    return copy ? create(copy) : nullptr;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseExponentialOut(),
                              &EaseExponentialOut::initWithAction, action);
}

float EaseExponentialOut::ease(float t) const {
    return ease_curves::exponentialOut(t);
}

ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialIn::create(back) : nullptr;
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseExponentialInOut(),
                              &EaseExponentialInOut::initWithAction, action);
}

float EaseExponentialInOut::ease(float t) const {
    // Each half is squeezed to half size: t = 0.25 gives about 0.015 and t = 0.75 about 0.985.
    return ease_curves::exponentialInOut(t);
}

ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseExponentialInOut::create(back) : nullptr;
}

EaseExponentialInOut* EaseExponentialInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
