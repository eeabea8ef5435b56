#pragma once

#include "orv/actions/FadeTo.h"

namespace orv {

// Fades its target out from its current opacity to fully transparent, so a
// half-faded node does not flash back to opaque first.
class FadeOut : public FadeTo {
public:
    // Returns an autoreleased action.
    static FadeOut* create(float duration);

    FadeTo* reverse() const override;
    FadeOut* clone() const override;

protected:
    FadeOut() = default;
};

}  // namespace orv
