#include "DesktopTestSupport.h"

#include <SDL.h>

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

namespace {

// SDL's video stays up for the whole test program, as it does for the whole
// game: SDL loads the display libraries when video starts and unloads them
// when it stops, and what they keep for the process would be reported as
// leaks from an unloaded (nameless) library after every window test.
class DesktopEnvironment : public ::testing::Environment {
public:
    void SetUp() override { started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    void TearDown() override {}

private:
    bool started_ = false;
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DesktopEnvironment());

}  // namespace
