#pragma once

#include "orv/base/Geometry.h"

namespace orv {

// Receives the pointer's wheel: a mouse wheel or a touchpad's two-finger
// scroll. The platform reports where the pointer is (in design points) and
// how far the wheel turned (in notches, positive away from the user).
class WheelDelegate {
public:
    virtual ~WheelDelegate() = default;
    // True when the turn was used; the director then offers it to no one
    // else.
    virtual bool wheelScrolled(const Point& at, float notches) = 0;
};

}  // namespace orv
