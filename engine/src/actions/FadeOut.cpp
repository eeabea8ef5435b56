/*
 * Fades a node to opacity 0 through FadeTo's setup, starting from whatever opacity the node has
 * when the action starts, not necessarily 255.
 */
#include "orv/actions/FadeOut.h"

#include <new>

#include "orv/actions/FadeIn.h"
#include "orv/base/CreateAutoreleased.h"

namespace orv {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased(new (std::nothrow) FadeOut(), &FadeOut::initWithDuration, duration,
                              0);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

}  // namespace orv
