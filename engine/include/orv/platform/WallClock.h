#pragma once

#include <functional>

namespace orv {

// Wall time in seconds since the epoch, through a seam tests control.
// The frame clock is separate: the director's mainLoop(dt) drives it.
class WallClock {
public:
    static double nowSeconds();
    static long long nowMilliseconds();

    // Tests: a fixed time that only advance() moves, or any source.
    static void setFixed(double seconds);
    static void advance(double seconds);
    static void setSource(std::function<double()> source);
    static void reset();
};

}  // namespace orv
