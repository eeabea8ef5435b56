#include "orv/actions/FadeIn.h"

#include <new>

#include "ActionSupport.h"
#include "orv/actions/FadeOut.h"

namespace orv {

using actions_detail::finishCreate;

FadeIn* FadeIn::create(float duration) {
    auto* action = new (std::nothrow) FadeIn();
    return finishCreate(action, action && action->initWithDuration(duration, 255));
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 0;
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

}  // namespace orv
