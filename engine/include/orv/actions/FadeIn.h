#pragma once

#include "orv/actions/FadeTo.h"

namespace orv {

// Fades its target in from fully transparent to opaque, whatever its opacity
// was: a node that was just added and is still opaque fades in too.
class FadeIn : public FadeTo {
public:
    // Returns an autoreleased action.
    static FadeIn* create(float duration);

    void startWithTarget(Node* target) override;
    FadeTo* reverse() const override;
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
};

}  // namespace orv
