#include "orv/actions/FadeOut.h"

#include <new>

#include "ActionSupport.h"
#include "orv/actions/FadeIn.h"

namespace orv {

using actions_detail::finishCreate;

FadeOut* FadeOut::create(float duration) {
    auto* action = new (std::nothrow) FadeOut();
    return finishCreate(action, action && action->initWithDuration(duration, 0));
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

}  // namespace orv
