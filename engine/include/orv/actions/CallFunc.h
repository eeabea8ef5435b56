#pragma once

#include <functional>

#include "orv/actions/Action.h"

namespace orv {

// Calls a function when it runs (in a sequence: in the frame the sequence
// reaches it). The function may remove the node the action runs on; a
// sequence it belongs to then ends there.
class CallFunc : public ActionInstant {
public:
    // Each returns an autoreleased action, or null for an empty function or a
    // null target or selector.
    static CallFunc* create(std::function<void()> function);
    // Retains the target until the action is destroyed, so the call never
    // reaches a freed object.
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    ~CallFunc() override;

    void update(float t) override;
    CallFunc* clone() const override;

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
    Ref* selectorTarget_ = nullptr;
    SEL_CallFunc selector_ = nullptr;
};

}  // namespace orv
