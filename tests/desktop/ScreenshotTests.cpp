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
    const std::string command = "ORV_WRITABLE_PATH=\"" + folder.path() + "\" \"" +
                                ORV_TEST_DESKTOP_APP + "\" --screenshot \"" + shot +
                                "\" --frames 5 --size 720x480 --scene showcase";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const PixelImage image = PixelImage::load(shot);
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 480);
    // The showcase deals cards: the light face of a top card where the first
    // bundle stands (design (35, 150) at scale 1.5), and the stock's blue back.
    const Color4B face = image.at(static_cast<int>((35 - 14) * 1.5), 480 - (150 - 28) * 1.5);
    EXPECT_GT(face.r + face.g + face.b, 600);
    const Color4B back = image.at(static_cast<int>(180 * 1.5), 480 - 255 * 1.5);
    EXPECT_GT(back.b, back.r + 40);

    EXPECT_NE(std::system(("ORV_WRITABLE_PATH=\"" + folder.path() + "\" \"" + ORV_TEST_DESKTOP_APP +
                           "\" --frames 0")
                              .c_str()),
              0)
        << "a bad option is refused";
}

#if __has_include("GameScene/GameLayer.h")
TEST_F(ScreenshotTest, AGameInProgressIsTheDefaultPicture) {
    DesktopTestFolder folder;
    const std::string shot = folder.path() + "game.png";
    // Seven seconds: the table has slid in and the game has started.
    const std::string command = "ORV_WRITABLE_PATH=\"" + folder.path() + "\" \"" +
                                ORV_TEST_DESKTOP_APP + "\" --screenshot \"" + shot +
                                "\" --frames 420 --seed 7";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const PixelImage image = PixelImage::load(shot);
    ASSERT_EQ(image.width, 960);
    // The top card of every bundle shows its light face where the bundle
    // stands (design (35 + 68 i, 150) at scale 2).
    for (int i = 0; i < 7; ++i) {
        const Color4B paper = image.at((35 + 68 * i - 14) * 2, 640 - (150 - 28) * 2);
        EXPECT_GT(paper.r + paper.g + paper.b, 600) << "bundle " << i;
    }
}
#endif

}  // namespace
