#pragma once

#include <cstdint>

#include "orv/actions/Action.h"
#include "orv/base/Color.h"

namespace orv {

// Changes its target's colour from its current one to a fixed one over the
// duration; the last step sets it exactly.
class TintTo : public ActionInterval {
public:
    // Returns an autoreleased action.
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    TintTo() = default;
    bool initWithDuration(float duration, const Color3B& color);

    Color3B to_;
    Color3B from_;
};

}  // namespace orv
