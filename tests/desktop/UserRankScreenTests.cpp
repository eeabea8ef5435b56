// The ranking panel on the screen, judged by its pixels with the build's
// placeholder art: the rows of all players and the invitation view.
#if __has_include("Social/UserRankLayer.h")

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "Social/RankTabBtn.h"
#include "Social/UserRankLayer.h"
#include "UserManager/UserModel/UserModel.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/services/FileUtils.h"

using namespace orv;

namespace {

class UserRankScreenTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
        givePlayer(1200, {});
        user()->getUserModel()->setUserPromoteCode("QX7Y2K");
    }
    // Builds one player record. Numbers go in as decimal strings, and setString takes the value
    // first and the key second. The place also makes the account id, so entries with different
    // places have different ids.
    static Dictionary* entry(const std::string& name, int coins, int title, int place) {
        Dictionary* e = Dictionary::create();
        e->setString(name, "NickName");
        e->setString("acc-" + std::to_string(place), "AccountID");
        e->setString(std::to_string(coins), "UserSilvers");
        e->setString(std::to_string(title), "TitleTag");
        e->setString(std::to_string(place), "RankNo");
        return e;
    }
    // Hands the ranking to the panel directly, so no server answer is needed. With no rows both
    // lists are empty, which is enough for the invitation view.
    UserRankLayer* panelWithRows(int rows) {
        UserRankLayer* panel = UserRankLayer::create(SocialRankType_All);
        stage()->addChild(panel, UserRankLayer::kMapZOrder);
        panel->runAppearActionBegin(0);
        Array* players = Array::create();
        // Places count from 0 but names and titles from 1: the fourth row is player 4 with 7500
        // coins, title 4 and place 3.
        for (int i = 0; i < rows; ++i)
            players->addObject(entry("玩家" + std::to_string(i + 1), 9000 - 500 * i, i + 1, i));
        Dictionary* dict = Dictionary::create();
        dict->setObject(players, "topRankUsers");
        dict->setObject(Array::create(), "topRankUserFriends");
        panel->setRankData(dict);
        // Runs the appearing action on before anything is checked or photographed.
        step(1.2f);
        return panel;
    }
    static int brightness(const Color4B& c) { return (c.r + c.g + c.b) / 3; }
};

TEST_F(UserRankScreenTest, TheAllPlayersTabShowsItsRowsUnderTheHeader) {
    OffscreenCanvas canvas(960, 640);
    UserRankLayer* panel = panelWithRows(8);
    ASSERT_TRUE(panel->isShown());
    const PixelImage image = shootScreen(canvas, "user-rank-all");
    // The header names the columns; the first rows carry their names in
    // white over their backgrounds (panel origin at the screen's centre).
    EXPECT_GT(whitePixelsIn(image, Rect(240 - 183 + 100, 160 + 58 - 20, 50, 16)), 6)
        << "the first row's name";
    EXPECT_GT(whitePixelsIn(image, Rect(240 - 183 + 100, 160 + 58 - 20 - 16 * 3, 50, 16)), 6)
        << "the fourth row's name";
    EXPECT_LT(brightness(designPixel(image, Point(3, 3))), 40) << "the map is dimmed";
    panel->removeFromParent();
}

TEST_F(UserRankScreenTest, TheInvitationViewShowsTheCodeInRed) {
    OffscreenCanvas canvas(960, 640);
    UserRankLayer* panel = panelWithRows(0);
    panel->showTab(SocialRankType_Invite);
    const PixelImage image = shootScreen(canvas, "user-rank-invite");
    int red = 0;
    // Half-point steps match the canvas's two pixels a point, so 160 by 40 samples each hit a
    // pixel of their own and the count is one of pixels.
    for (float x = 200; x < 280; x += 0.5f) {
        for (float y = 184; y < 204; y += 0.5f) {
            const Color4B c = designPixel(image, Point(x, y));
            if (c.r > 200 && c.g < 60 && c.b < 60)
                ++red;
        }
    }
    EXPECT_GT(red, 20) << "the invitation code";
    panel->removeFromParent();
}

}  // namespace

#endif
