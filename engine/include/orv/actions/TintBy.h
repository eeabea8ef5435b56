#pragma once

#include <cstdint>

#include "orv/actions/Action.h"
#include "orv/base/Color.h"

namespace orv {

// Shifts each channel of its target's colour by a fixed amount (-255..255)
// over the duration; a channel stops at 0 or 255.
class TintBy : public ActionInterval {
public:
    // Returns an autoreleased action.
    static TintBy* create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* reverse() const override;
    TintBy* clone() const override;

protected:
    TintBy() = default;
    bool initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen,
                          std::int16_t deltaBlue);

    std::int16_t deltaRed_ = 0, deltaGreen_ = 0, deltaBlue_ = 0;
    Color3B from_;
    Color3B to_;
};

}  // namespace orv
