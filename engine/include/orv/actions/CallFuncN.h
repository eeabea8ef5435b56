#pragma once

#include <functional>

#include "orv/actions/Action.h"

namespace orv {

// Calls a function with the node the action runs on. The function may
// remove that node; a sequence the action belongs to then ends there.
class CallFuncN : public ActionInstant {
public:
    // Each returns an autoreleased action, or null for an empty function or a
    // null target or selector.
    static CallFuncN* create(std::function<void(Node*)> function);
    // Retains the target until the action is destroyed.
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    ~CallFuncN() override;

    void update(float t) override;
    CallFuncN* clone() const override;

protected:
    CallFuncN() = default;

private:
    std::function<void(Node*)> function_;
    Ref* selectorTarget_ = nullptr;
    SEL_CallFuncN selector_ = nullptr;
};

}  // namespace orv
