#include "orv/actions/EaseBounce.h"

#include <new>

#include "ActionSupport.h"
#include "EaseCurves.h"

namespace orv {

using actions_detail::finishCreate;

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* ease = new (std::nothrow) EaseBounceIn();
    return finishCreate(ease, ease && ease->initWithAction(action));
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
    auto* ease = new (std::nothrow) EaseBounceOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

float EaseBounceOut::ease(float t) const {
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
    auto* ease = new (std::nothrow) EaseBounceInOut();
    return finishCreate(ease, ease && ease->initWithAction(action));
}

float EaseBounceInOut::ease(float t) const {
    return ease_curves::bounceInOut(t);
}

ActionEase* EaseBounceInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseBounceInOut::create(back) : nullptr;
}

EaseBounceInOut* EaseBounceInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy) : nullptr;
}

}  // namespace orv
