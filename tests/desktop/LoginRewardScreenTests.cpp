// The daily sign-in board on the screen, judged by its pixels with the
// build's placeholder art: the tiles, today's stamp and the presentation.
#if __has_include("Social/LoginRewardLayer.h")

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "Social/LoginRewardItemNode.h"
#include "Social/LoginRewardLayer.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/services/FileUtils.h"

using namespace orv;

namespace {

class LoginRewardScreenTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
        Array* signs = Array::create();
        const int coins[] = {1000, 1500, 3000, 0, 2000, 6000, 0};
        for (int i = 0; i < 7; ++i) {
            Dictionary* entry = Dictionary::create();
            entry->setString(std::to_string(i + 1), "DayNum");
            entry->setString(i < 2 ? "1" : "0", "IsSign");
            entry->setString(coins[i] ? "0" : std::to_string(i), "Diamonds");
            entry->setString(std::to_string(coins[i]), "Silvers");
            signs->addObject(entry);
        }
        Dictionary* logins = Dictionary::create();
        logins->setString("1", "IsFirstLoginToday");
        logins->setObject(signs, "signs");
        user()->userModelSetUserLoginSignData(logins);
    }
    static int brightness(const Color4B& c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(LoginRewardScreenTest, TheBoardShowsSevenDaysWithTheirStampsAndDayNumbers) {
    OffscreenCanvas canvas(960, 640);
    LoginRewardLayer* board = LoginRewardLayer::showOnFirstVisit(stage(), nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(runUntil([board] { return board->isShown(); }, 2.0f));
    const PixelImage image = shootScreen(canvas, "login-reward-board");
    // Every tile's banner carries its day in white letters.
    for (int i = 0; i < board->getItemCount(); ++i) {
        const Point banner = LoginRewardItemNode::positionFor(i) + Point(0, -36);
        EXPECT_GT(whitePixelsIn(image, Rect(banner.x - 20, banner.y - 7, 40, 14)), 10)
            << "day " << i + 1;
    }
    // Outside the board the map is dimmed.
    EXPECT_LT(brightness(designPixel(image, Point(3, 3))), 40);
    // The signed days and today wear the stamp; tomorrow does not.
    const auto stampDistance = [&](int a, int b) {
        const Color4B x = designPixel(image, LoginRewardItemNode::positionFor(a) + Point(0, 8));
        const Color4B y = designPixel(image, LoginRewardItemNode::positionFor(b) + Point(0, 8));
        return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
    };
    EXPECT_LT(stampDistance(0, 1), 30) << "two stamped days look alike";
    EXPECT_GT(stampDistance(1, 4), 40) << "a stamped day and a coming one differ";
    board->removeFromParent();
}

TEST_F(LoginRewardScreenTest, TodaysRewardIsPresentedOverTheBoard) {
    OffscreenCanvas canvas(960, 640);
    LoginRewardLayer* board = LoginRewardLayer::showOnFirstVisit(stage(), nullptr);
    ASSERT_NE(board, nullptr);
    step(1.5f);
    const PixelImage image = shootScreen(canvas, "login-reward-presentation");
    // The "+3000" under the icon, the icon over the shine, the title above.
    EXPECT_GT(brightness(designPixel(image, Point(240, 160))), 60);
    EXPECT_GT(brightness(designPixel(image, Point(240, 245))), 60);
    board->removeFromParent();
}

}  // namespace

#endif
