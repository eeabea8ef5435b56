/*
 * Lets time pass without touching the target: only the elapsed time ends it, so its reverse is
 * simply a delay of equal length.
 */
#include "orv/actions/DelayTime.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased(new (std::nothrow) DelayTime(), &DelayTime::initWithDuration,
                              duration);
}

void DelayTime::update(float) {}

DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace orv
