#include "orv/actions/EaseBack.h"

#include <new>

#include "ActionSupport.h"
#include "EaseCurves.h"

namespace orv {

using actions_detail::finishCreate;

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackIn();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

float EaseBackIn::ease(float t) const {
    return ease_curves::backIn(t);
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBackOut::create(back) : nullptr;
}

EaseBackIn* EaseBackIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBackOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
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
    auto* ease = new (std::nothrow) EaseBackInOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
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
