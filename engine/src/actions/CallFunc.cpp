#include "orv/actions/CallFunc.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/Log.h"

namespace orv {

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!ORV_CHECK(static_cast<bool>(function), "calling an empty function"))
        return nullptr;
    auto* action = new (std::nothrow) CallFunc();
    if (action)
        action->function_ = std::move(function);
    return actions_detail::finishCreate(action, action != nullptr);
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    if (!ORV_CHECK(target != nullptr && selector != nullptr, "calling a null target or selector"))
        return nullptr;
    auto* action = new (std::nothrow) CallFunc();
    if (action) {
        target->retain();
        action->selectorTarget_ = target;
        action->selector_ = selector;
    }
    return actions_detail::finishCreate(action, action != nullptr);
}

CallFunc::~CallFunc() {
    ORV_SAFE_RELEASE(selectorTarget_);
}

void CallFunc::update(float) {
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
