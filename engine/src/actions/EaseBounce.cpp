/*
 * Eases an inner interval action so that it bounces: against its start for the in form, against
 * its end for the out form, and at both for in-out. Apart from rounding the curves stay within 0
 * to 1, so the inner action does not overshoot.
 */
#include "orv/actions/EaseBounce.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBounceIn(), &EaseBounceIn::initWithAction,
                              action);
}

float EaseBounceIn::ease(float t) const {
    return ease_curves::bounceIn(t);
}

ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceOut::create(back) : nullptr;
}

EaseBounceIn* EaseBounceIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBounceOut(), &EaseBounceOut::initWithAction,
                              action);
}

float EaseBounceOut::ease(float t) const {
    // At t = 0.5 the second arc is running: t shifts to about -0.045 and the result is about
    // 0.766, though 1 was already reached near t = 0.364.
    return ease_curves::bounceOut(t);
}

ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceIn::create(back) : nullptr;
}

EaseBounceOut* EaseBounceOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBounceInOut(),
                              &EaseBounceInOut::initWithAction, action);
}

float EaseBounceInOut::ease(float t) const {
    return ease_curves::bounceInOut(t);
}

// The curve is its own half turn, so the same class serves in reverse, around the reversed inner
// action.
ActionEase* EaseBounceInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceInOut::create(back) : nullptr;
}

EaseBounceInOut* EaseBounceInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
