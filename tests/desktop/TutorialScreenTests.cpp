// A tutorial step on the screen, judged by its pixels.
#if __has_include("GameScene/GameLayer.h")

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "TutorialManager/TutorialManager.h"
#include "TutorialManager/TutorialObject.h"
#include "orv/desktop/SdlRenderer.h"
#include "table/GameTableFixture.h"

using namespace orv;

namespace {

// Adds the channels without averaging, so the range is 0 to 765: the limit of 30 used for the band
// means about 10 a channel.
int brightness(const Color4B& c) {
    return c.r + c.g + c.b;
}

class TutorialScreenTest : public GameTableFixture {
protected:
    void SetUp() override {
        GameTableFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }
    void TearDown() override {
        // The manager is a singleton, so the tutorial step reached here would otherwise still be
        // set when the next test starts.
        TutorialManager::destroyInstance();
        GameTableFixture::TearDown();
    }
};

TEST_F(TutorialScreenTest, TheFirstCollectStepShowsTheBandItsPictureAndTheArrow) {
    OffscreenCanvas canvas(960, 640);
    UserManager* user = UserManager::sharedUserManager();
    user->userModelSetUserIsNew(true);
    user->userModelSetUserCurTaskLevelCount(kTutorialFirstGame);
    dealLevel(kTutorialFirstGame);
    buildTable();
    TutorialManager* tutorial = TutorialManager::getInstance();
    TableBot::Outcome outcome;
    // The condition also does the work: each check that finds step 3 not yet reached, or the table
    // still busy, has the bot play one move. The idle test keeps the picture from being taken
    // while cards are moving.
    ASSERT_TRUE(runUntil(
        [&] {
            if (tutorial->getTutorialIndex() == 3 && tableIdle())
                return true;
            TableBot::playOneMove(outcome);
            return false;
        },
        60.0f));
    step(0.5f);
    TutorialObject* guide = tutorial->getTutorialObject();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->getArrow(), nullptr);
    const PixelImage image = shootScreen(canvas, "tutorial-step");
    // The band along the bottom is black; its picture stands out of it.
    EXPECT_LT(brightness(designPixel(image, Point(470, 80))), 30);
    EXPECT_GT(brightness(designPixel(image, Point(270, 45))), 90);
    // The arrow is drawn near the card to collect, over the table.
    const Point arrow = guide->getArrow()->getPosition();
    EXPECT_GT(arrow.y, 90);
    const Color4B atArrow = designPixel(image, arrow);
    const Color4B table = designPixel(image, Point(240, 200));
    // The arrow may be lighter or darker than the table, so the absolute difference counts; 60 is
    // 20 a channel on average.
    EXPECT_GT(std::abs(brightness(atArrow) - brightness(table)), 60);
}

}  // namespace

#endif
