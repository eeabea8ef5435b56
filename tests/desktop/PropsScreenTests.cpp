// The props on the screen, judged by their pixels with the build's
// placeholder art: a prop button come up over its card, and the extra-props
// offer over the dimmed table.
#if __has_include("GameScene/GameObject/PropsGameObject.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "GameScene/GameObject/TimeObject.h"
#include "orv/services/FileUtils.h"
#include "store/PropsTestSupport.h"

using namespace orv;

namespace {

class PropsScreenTest : public PropsTableFixture, protected ColorMeasures {
protected:
    void SetUp() override {
        PropsTableFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
    }
    static Point centreOf(const Node* node) {
        return node->convertToWorldSpace(
            Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    void play(int props, int diamonds) {
        TableLayout layout;
        layout.stock = {7, 11, 11, 11, 11, 11};
        for (std::size_t i = 0; i < 7; ++i)
            layout.bundles[i] = {2, 3, 4, 10, 11, 12};
        givePlayer(diamonds);
        takeProps(props);
        dealLayout(layout);
        keepExtraPropsOffer();
        startGame();
    }
};

TEST_F(PropsScreenTest, AButtonShowsOverItsCardOnlyOnceTheCardIsOnTop) {
    OffscreenCanvas canvas(960, 640);
    play(2 | 4, 0);
    GamePropsItem* grenade = bar()->getPropsItem(kCardFunctionGrenade, 0);
    ASSERT_NE(grenade, nullptr);
    const int b = grenade->getBundleObjectIndex();
    game()->propsGameObjectLaunchDetonator(b, depthOf(b, kCardFunctionGrenade));
    ASSERT_TRUE(settled());
    step(3.0f);
    ASSERT_TRUE(grenade->isVisible());
    // Held still for the pictures.
    grenade->stopAllActions();
    const Point at = centreOf(grenade);
    const PixelImage shown = shootScreen(canvas, "props-bar");
    grenade->setVisible(false);
    const PixelImage hidden = shootScreen(canvas, "props-bar-hidden");
    grenade->setVisible(true);
    EXPECT_GT(distance(designPixel(shown, at), designPixel(hidden, at)), 60)
        << "the grenade's button stands out over the table";
    // The detonators' cards are still buried: their buttons draw nothing.
    for (int index : {0, 1}) {
        GamePropsItem* detonator = bar()->getPropsItem(kCardFunctionBomb, index);
        ASSERT_NE(detonator, nullptr);
        EXPECT_FALSE(detonator->isVisible());
    }
}

TEST_F(PropsScreenTest, TheOfferStandsOverTheDimmedTableWithItsTwoPricedOffers) {
    OffscreenCanvas canvas(960, 640);
    play(0, 0);
    // The start caption has gone.
    step(3.0f);
    const Point tableCorner(20, 60);
    const PixelImage before = shootScreen(canvas, "props-offer-before");
    game()->getTimeObject()->setTime(1);
    ASSERT_TRUE(runUntil([this] { return offer()->isVisible() && !offer()->isMoving(); }, 10.0f));
    const PixelImage image = shootScreen(canvas, "props-offer");
    EXPECT_LT(brightness(designPixel(image, tableCorner)),
              brightness(designPixel(before, tableCorner)) - 30)
        << "the table behind the offer is dimmed";
    const Point left = centreOf(offer()->getAddTimeSprite1());
    const Point right = centreOf(offer()->getAddTimeSprite2());
    EXPECT_NEAR(left.x, 240 - 65, 1);
    EXPECT_NEAR(right.x, 240 + 65, 1);
    const Color4B panel = designPixel(image, Point(240, 160 + 45));
    // The offers draw over the panel: hidden, the panel shows there.
    for (MenuItem* item : {offer()->getAddTimeSprite1(), offer()->getAddTimeSprite2()})
        item->setVisible(false);
    const PixelImage bare = shootScreen(canvas, "props-offer-bare");
    for (MenuItem* item : {offer()->getAddTimeSprite1(), offer()->getAddTimeSprite2()})
        item->setVisible(true);
    for (const Point& at : {left, right}) {
        const Point ring = at + Point(0, 34);
        EXPECT_GT(distance(designPixel(image, ring), designPixel(bare, ring)), 60)
            << "the offer at x " << at.x << " stands out from the panel";
    }
    // What each offer gives is written under its picture.
    EXPECT_GT(whitePixelsIn(image, Rect(left.x - 20, 160 - 20 - 7, 40, 14)), 10);
    EXPECT_GT(whitePixelsIn(image, Rect(right.x - 20, 160 - 20 - 7, 40, 14)), 10);
    // The prices as the player's record gives them, written in white.
    EXPECT_GT(whitePixelsIn(image, Rect(240 - 90 - 8, 160 + 66 - 8, 16, 16)), 3);
    EXPECT_GT(whitePixelsIn(image, Rect(240 + 40 - 8, 160 + 66 - 8, 16, 16)), 3);
    EXPECT_GT(distance(designPixel(image, centreOf(offer()->getCloseAddTimeItem())), panel), 40)
        << "the close button";
}

}  // namespace

#endif
