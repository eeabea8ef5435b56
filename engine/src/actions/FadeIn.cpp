/*
 * Fades a node from fully transparent to opacity 255, using FadeTo for the interpolation.
 */
#include "orv/actions/FadeIn.h"

#include <new>

#include "orv/actions/FadeOut.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased(new (std::nothrow) FadeIn(), &FadeIn::initWithDuration, duration,
                              255);
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Must follow the base call, which sets from_ to the node's current opacity.
    from_ = 0;
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

}  // namespace orv
