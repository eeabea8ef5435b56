/*
 * Calls a function or a member of a Ref when update() runs on a started action; the progress value
 * is ignored. Which form applies is decided by selector_ alone, in update() and clone() alike.
 */
#include "orv/actions/CallFunc.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!ORV_CHECK(static_cast<bool>(function), "calling an empty function"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) CallFunc(), [&](CallFunc* action) {
        action->function_ = std::move(function);
        return true;
    });
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!ORV_CHECK(target != nullptr && selector != nullptr, "calling a null target or selector"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) CallFunc(), [&](CallFunc* action) {
        // Held until the destructor, so that the object is still there when the call comes.
        target->retain();
        action->selectorTarget_ = target;
        action->selector_ = selector;
        return true;
    });
}

CallFunc::~CallFunc() {
    ORV_SAFE_RELEASE(selectorTarget_);
}

void CallFunc::update(float) {
    // Without a target the action is stopped or not yet started, and nothing is called.
    if (!target_)
        return;
    if (selector_) {
        (selectorTarget_->*selector_)();
    } else {
        // A copy: the call may release the last hold on this action.
        auto call = function_;
        call();
    }
}

CallFunc* CallFunc::clone() const {
    return selector_ ? create(selectorTarget_, selector_) : create(function_);
}

}  // namespace orv
