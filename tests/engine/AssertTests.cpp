// What a failed ORV_CHECK does: the build decides between stopping and going
// on, and a handler that is set replaces either.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/base/Log.h"

using namespace orv;

namespace {

bool failingCheck() {
    return ORV_CHECK(1 + 1 == 3, "arithmetic still holds");
}

TEST(Assert, AFailedCheckStopsADebugBuildAndGoesOnWithNdebug) {
#ifdef NDEBUG
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(failingCheck());
    resetLogSink();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Assert failed: arithmetic still holds");
#else
    EXPECT_DEATH(failingCheck(), "Assert failed: arithmetic still holds");
#endif
}

TEST(Assert, AHandlerThatIsSetReplacesTheDefaultInEveryBuild) {
    std::vector<std::string> fired;
    setAssertHandler([&](const std::string& message) { fired.push_back(message); });
    EXPECT_TRUE(ORV_CHECK(true, "never reported"));
    EXPECT_FALSE(failingCheck());
    resetAssertHandler();
    EXPECT_EQ(fired, std::vector<std::string>{"arithmetic still holds"});
}

}  // namespace
