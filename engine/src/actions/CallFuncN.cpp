/*
 * Calls a function or a member of a Ref with the node the action runs on, whatever the progress
 * value. Both forms share one class: a set selector_ picks the member call on the retained
 * selectorTarget_, otherwise function_ is used.
 */
#include "orv/actions/CallFuncN.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!ORV_CHECK(static_cast<bool>(function), "calling an empty function"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) CallFuncN(), [&](CallFuncN* action) {
        action->function_ = std::move(function);
        return true;
    });
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    if (!ORV_CHECK(target != nullptr && selector != nullptr, "calling a null target or selector"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) CallFuncN(), [&](CallFuncN* action) {
        target->retain();
        action->selectorTarget_ = target;
        action->selector_ = selector;
        return true;
    });
}

CallFuncN::~CallFuncN() {
    ORV_SAFE_RELEASE(selectorTarget_);
}

void CallFuncN::update(float) {
    if (!target_)
        return;
    // Read before the call, which may stop the action and so clear target_.
    Node* node = target_;
    if (selector_) {
        (selectorTarget_->*selector_)(node);
    } else {
        // A copy: the call may release the last hold on this action.
        auto call = function_;
        call(node);
    }
}

CallFuncN* CallFuncN::clone() const {
    // In the selector form the clone takes its own hold on the selector's target through create().
    return selector_ ? create(selectorTarget_, selector_) : create(function_);
}

}  // namespace orv
