// The screenshot switch of orvane-desktop: frames drawn off-screen, the last
// one written as a PNG, without needing a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DesktopTestSupport.h"

using namespace orv;

namespace {

class ScreenshotTest : public DesktopTest {};

TEST_F(ScreenshotTest, TheAppWritesTheFrameItDrewAsAPng) {
    DesktopTestFolder folder;
    const std::string shot = folder.path() + "showcase.png";
    const std::string command = std::string("\"") + ORV_TEST_DESKTOP_APP + "\" --screenshot \"" +
                                shot + "\" --frames 5 --size 720x480";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const PixelImage image = PixelImage::load(shot);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 480);
    // The showcase deals cards: the light face of a top card where the first
    // bundle stands (design (35, 150) at scale 1.5), and the stock's blue back.
    const Color4B face = image.at(static_cast<int>(35 * 1.5 - 10), 480 - 150 * 1.5 - 20);
    EXPECT_GT(face.r + face.g + face.b, 600);
    const Color4B back = image.at(static_cast<int>(180 * 1.5), 480 - 255 * 1.5);
    EXPECT_GT(back.b, back.r + 40);

    EXPECT_NE(std::system((std::string("\"") + ORV_TEST_DESKTOP_APP + "\" --frames 0").c_str()), 0)
        << "a bad option is refused";
}

}  // namespace
