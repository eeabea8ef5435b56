#pragma once

#include <cstdint>

#include "orv/actions/Action.h"

namespace orv {

// Changes its target's opacity (0..255) from its current value to a fixed
// one over the duration; the last step sets it exactly.
class FadeTo : public ActionInterval {
public:
    // Returns an autoreleased action.
    static FadeTo* create(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, std::uint8_t opacity);

    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

}  // namespace orv
