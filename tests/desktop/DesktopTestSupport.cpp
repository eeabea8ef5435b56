#include "DesktopTestSupport.h"

#include <cstdlib>

::testing::AssertionResult colorNear(const orv::Color4B& actual, const orv::Color4B& expected,
                                     int tolerance) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
           << int(expected.g) << ", " << int(expected.b) << ")";
}
