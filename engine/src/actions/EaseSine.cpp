/*
 * Bends the progress of a wrapped interval action through sine curves that need no parameter
 * besides t. The factories store the inner action through initWithAction, and ease() is a plain
 * pass to ease_curves. Reversing or cloning derives a new inner action first and wraps it only if
 * there is one, so a failure inside comes out as null.
 */
#include "orv/actions/EaseSine.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseSineIn(), &EaseSineIn::initWithAction, action);
}

float EaseSineIn::ease(float t) const {
    return ease_curves::sineIn(t);
}

// Backwards, the gentle start becomes a gentle end, so the reversed inner action goes into the out
// curve.
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineOut::create(back) : nullptr;
}

EaseSineIn* EaseSineIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseSineOut(), &EaseSineOut::initWithAction,
                              action);
}

float EaseSineOut::ease(float t) const {
    return ease_curves::sineOut(t);
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineIn::create(back) : nullptr;
}

EaseSineOut* EaseSineOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createAutoreleased(new (std::nothrow) EaseSineInOut(), &EaseSineInOut::initWithAction,
                              action);
}

float EaseSineInOut::ease(float t) const {
    return ease_curves::sineInOut(t);
}

// Keeps its own type, since the curve looks the same from either end.
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseSineInOut::create(back) : nullptr;
}

EaseSineInOut* EaseSineInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
