#include "orv/actions/DelayTime.h"

#include <new>

#include "ActionSupport.h"

namespace orv {

DelayTime* DelayTime::create(float duration) {
    auto* action = new (std::nothrow) DelayTime();
    return actions_detail::finishCreate(action, action && action->initWithDuration(duration));
}

void DelayTime::update(float) {}

DelayTime* DelayTime::reverse() const {
    return create(duration_);
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace orv
