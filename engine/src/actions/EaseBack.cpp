/*
 * Eases an inner interval action with curves that run past its ends: the in form first draws back,
 * the out form overshoots before settling, and the in-out form does both. ActionEase drives the
 * inner action with the value from ease(), so progress outside 0 to 1 reaches it.
 */
#include "orv/actions/EaseBack.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBackIn(), &EaseBackIn::initWithAction, action);
}

float EaseBackIn::ease(float t) const {
    // At t = 0.5 this gives about -0.088, behind the start.
    return ease_curves::backIn(t);
}

// In and out swap on reversal: played backwards, the action shows in(1 - t), and the reversed
// inner action reaches that state at 1 - in(1 - t), which is the out curve.
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackOut::create(back) : nullptr;
}

EaseBackIn* EaseBackIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBackOut(), &EaseBackOut::initWithAction,
                              action);
}

float EaseBackOut::ease(float t) const {
    return ease_curves::backOut(t);
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackIn::create(back) : nullptr;
}

EaseBackOut* EaseBackOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseBackInOut(), &EaseBackInOut::initWithAction,
                              action);
}

float EaseBackInOut::ease(float t) const {
    return ease_curves::backInOut(t);
}

ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackInOut::create(back) : nullptr;
}

EaseBackInOut* EaseBackInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
