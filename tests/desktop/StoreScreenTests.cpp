// The store and the wallet HUD on the screen, judged by their pixels with
// the build's placeholder art and the server's own catalogue: the store's
// card over the dimmed scene with its lit tab, selected cell and prices, the
// purchase prompt's offer, and the HUD's hearts and countdown.
#if __has_include("Store/StoreObject.h")

#include <gtest/gtest.h>

#include <cstdlib>

#include "DesktopTestSupport.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "NetworkManager/ZJson.h"
#include "Store/EnergyObject.h"
#include "Store/PurchaseInfoNode.h"
#include "Store/StoreObject.h"
#include "Store/UserHud.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/FileUtils.h"
#include "table/GameTableFixture.h"

using namespace orv;

namespace {

// Opens the store, the purchase prompt and the wallet HUD over a plain scene and checks them both
// through their getters and by pixels of the picture taken. SetUp loads the goods and the player's
// record before it starts the scene, and the tests add their node to that scene, step past its
// opening and then shoot. Positions are written as offsets from the screen's middle, (240, 160),
// since the design area is 480 x 320. The backdrop's known colour is what the dimming is measured
// against.
const Color4B kBackdrop(200, 190, 120, 255);

class StoreScreenTest : public GameTableFixture {
protected:
    void SetUp() override {
        GameTableFixture::SetUp();
        FileUtils::getInstance()->addSearchPath(ORV_TEST_ART_DIR);
        // The catalogue the game server sends.
        JsonObject_Type kind;
        Ref* goods = ZJson::getObjectFromJsonFile(
            std::string(ORV_RESOURCES_DIR) + "/../server/content/goods.json", kind);
        // The cast gives null both for a file that could not be read and for one whose top level
        // is not a dictionary, so the check below stops the test in either case.
        auto* content = dynamic_cast<Dictionary*>(goods);
        ASSERT_NE(content, nullptr);
        Dictionary* catalogue = Dictionary::create();
        // The file and the loader spell the key differently, so the list is handed on under the
        // loader's spelling.
        catalogue->setObject(content->objectForKey("SystemGoods"), "systemGoods");
        SystemGoodsMananger::getInstance()->loadGoodsData(catalogue);
        giveRecord(1);
        scene_ = Scene::create();
        // The negative order keeps the backdrop behind the nodes under test, which are added at
        // 1000.
        scene_->addChild(ColorLayer::create(kBackdrop, 480, 320), -10);
        Director::getInstance()->runWithScene(scene_);
        step(0.1f);
    }
    // The player's record, with every prop at level 1 but the one of
    // information bit `topProp`, which is at its top level 10.
    static void giveRecord(int topProp) {
        Dictionary* info = Dictionary::create();
        info->setString("2000", "UserCoin");
        info->setString("20", "UserDiamond");
        // Three points of five leaves room for more, so the HUD has both missing hearts and a
        // running countdown to show.
        info->setString("3", "UserEnergy");
        info->setString("5", "UserMaxEnergyCount");
        info->setString("125", "UserAddEnergyTimer");
        info->setString("600", "UserAddEnergyInterval");
        Array* props = Array::create();
        // Each prop is one bit, so the third in the list is bit 4, the one the props test raises
        // to the top level.
        for (int bit : {1, 2, 4, 8, 16}) {
            Dictionary* prop = Dictionary::create();
            prop->setString(std::to_string(bit), "PropsTag");
            prop->setString(bit == topProp ? "10" : "1", "PropsLevel");
            props->addObject(prop);
        }
        info->setObject(props, "userPropsItem");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
    }
    void TearDown() override {
        // The goods live in a singleton and would otherwise carry over into the next test.
        SystemGoodsMananger::destroyInstance();
        GameTableFixture::TearDown();
    }
    // A plain average of the channels: the backdrop (200, 190, 120) comes to 170. The store test
    // therefore wants its corner below 110, and the prompt test below 130.
    static int brightness(const Color4B& c) { return (c.r + c.g + c.b) / 3; }
    // The sum of the three channel differences, from 0 to 765, with alpha left out. The limits in
    // the tests are on this scale.
    static int distance(const Color4B& a, const Color4B& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    static Point centreOf(const Node* node) {
        // Going through world space takes in the position and scale of the parents, so the result
        // can be probed directly however deep the node sits.
        return node->convertToWorldSpace(
            Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    Scene* scene_ = nullptr;
};

TEST_F(StoreScreenTest, TheStoreStandsOverTheDimmedSceneWithItsTabCellsAndPrices) {
    OffscreenCanvas canvas(960, 640);
    StoreObject* store = StoreObject::create(1);
    ASSERT_NE(store, nullptr);
    scene_->addChild(store, 1000);
    store->runAppearActionStart();
    step(1.2f);
    ASSERT_TRUE(store->isShown());
    const PixelImage image = shootScreen(canvas, "store-coins");
    EXPECT_LT(brightness(designPixel(image, Point(4, 4))), brightness(Color4B(kBackdrop)) - 60)
        << "the scene behind the store is dimmed";
    // A bare spot of the card, kept as the reference that the close and buy buttons must stand out
    // from.
    const Color4B card = designPixel(image, Point(100, 230));
    EXPECT_GT(distance(designPixel(image, Point(240 + 200 - 8, 160 + 95)), card), 60)
        << "the close button over the card";
    EXPECT_GT(distance(designPixel(image, Point(240 - 30, 160 - 100)), card), 60)
        << "the buy button over the card";
    // The coins tab is lit, the others greyed.
    EXPECT_GT(brightness(designPixel(image, centreOf(store->getTabButton(1)))),
              brightness(designPixel(image, centreOf(store->getTabButton(3)))) + 30);
    // The selected cell wears the other back.
    const Point corner(-22, -48);
    // Cell positions count from the store's middle, hence the added (240, 160), and the cells are
    // drawn at 0.85 of their size. The corner (-22, -48) thus lies at (-18.7, -40.8) from the
    // cell's middle. The same spot is compared in a selected and an unselected cell.
    EXPECT_GT(
        distance(
            designPixel(image, store->cellAt(1)->getPosition() + Point(240, 160) + corner * 0.85f),
            designPixel(image, store->cellAt(2)->getPosition() + Point(240, 160) + corner * 0.85f)),
        40)
        << "cell 1 is selected";
    // Each cell writes its price and amount in white and gold.
    for (int index = 1; index <= 6; ++index) {
        const Point at = store->cellAt(index)->getPosition() + Point(240, 160);
        // A 24 x 14 box around the price, whose middle is 12.75 right of and 42.5 below the cell's
        // middle. A few white pixels are enough, as the digits are thin.
        EXPECT_GT(whitePixelsIn(image, Rect(at.x + 15 * 0.85f - 12, at.y - 50 * 0.85f - 7, 24, 14)),
                  3)
            << "cell " << index << "'s price";
    }
    EXPECT_TRUE(store->getBuyButton()->isVisible());
    EXPECT_FALSE(store->getStrengthenButton()->isVisible());
}

TEST_F(StoreScreenTest, TheDiamondPacksCarryTheirBonusMark) {
    OffscreenCanvas canvas(960, 640);
    StoreObject* store = StoreObject::create(3);
    scene_->addChild(store, 1000);
    store->runAppearActionStart();
    step(1.2f);
    const PixelImage image = shootScreen(canvas, "store-diamonds");
    // Pack 1 gives exactly ten per yuan; pack 2 gives 5 more and wears the mark.
    ASSERT_EQ(store->cellAt(1)->getBonus(), 0);
    // These checks come first because the pixels below mean something only while one pack has a
    // bonus and the other has none.
    ASSERT_EQ(store->cellAt(2)->getBonus(), 5);
    const Point mark1 = store->cellAt(1)->getPosition() + Point(240, 160 + 44 * 0.85f);
    const Point mark2 = store->cellAt(2)->getPosition() + Point(240, 160 + 44 * 0.85f);
    EXPECT_GT(distance(designPixel(image, mark2), designPixel(image, mark1)), 40);
}

TEST_F(StoreScreenTest, ThePropsTabShowsLevelsAndTheStrengthenButton) {
    OffscreenCanvas canvas(960, 640);
    // Replaces the record from SetUp, which had the first prop at the top, before the store is
    // created from it.
    giveRecord(4);
    StoreObject* store = StoreObject::create(4);
    scene_->addChild(store, 1000);
    store->runAppearActionStart();
    step(1.2f);
    const PixelImage image = shootScreen(canvas, "store-props");
    EXPECT_TRUE(store->getStrengthenButton()->isVisible());
    EXPECT_FALSE(store->getBuyButton()->isVisible());
    EXPECT_EQ(store->cellAt(3)->getGradeNum(), 30) << "the detonator is at its top level";
    // A prop at its top level has no next step to sell, so its price is blank, while the first
    // prop at level 1 still shows one.
    EXPECT_TRUE(store->cellAt(3)->getPriceText().empty());
    EXPECT_EQ(store->cellAt(1)->getPriceText(), "500");
    const Point top = store->cellAt(3)->getPosition() + Point(240, 160 - 30 * 0.85f);
    // The same spot in the second cell, whose prop is at level 1, so a difference comes from the
    // mark.
    const Point first = store->cellAt(2)->getPosition() + Point(240, 160 - 30 * 0.85f);
    EXPECT_GT(distance(designPixel(image, top), designPixel(image, first)), 20)
        << "the maximum mark is its own picture";
}

TEST_F(StoreScreenTest, ThePurchasePromptWritesItsOfferOverTheDimmedScene) {
    OffscreenCanvas canvas(960, 640);
    GameNewAlterNode* prompt = GameNewAlterNode::create("", nullptr, kGameAlterNodePurchase);
    prompt->needPayOrders(1, 1001);
    scene_->addChild(prompt, 1000);
    prompt->show(0);
    step(1.2f);
    ASSERT_TRUE(prompt->isWaitingForAnswer());
    const PixelImage image = shootScreen(canvas, "store-prompt");
    EXPECT_LT(brightness(designPixel(image, Point(4, 4))), brightness(Color4B(kBackdrop)) - 40)
        << "the scene behind the prompt is dimmed";
    // The offer's text in the middle of the prompt, and its two buttons.
    EXPECT_GT(whitePixelsIn(image, Rect(240 - 70, 160 - 40, 140, 80)), 40) << prompt->getText();
    // This spot lies left of the text box, which starts at x 170, so it gives the prompt's own
    // colour to compare the button with.
    const Color4B body = designPixel(image, Point(240 - 100, 160));
    EXPECT_GT(distance(designPixel(image, prompt->getConfirmPosition()), body), 40);
}

TEST_F(StoreScreenTest, TheHudShowsAHeartPerPointAndTheCountdown) {
    OffscreenCanvas canvas(960, 640);
    UserHud* hud = UserHud::userHud();
    scene_->addChild(hud, 1000);
    step(0.05f);
    ASSERT_EQ(hud->getEnergyObject()->getHeartCount(), 3);
    const PixelImage three = shootScreen(canvas, "hud");
    // The new value reaches the HUD through the update call below. No time is stepped between the
    // two pictures, so what differs comes from the energy and not from a clock that ran on.
    UserManager::sharedUserManager()->userModelSetUserEnergy(5);
    UserManager::sharedUserManager()->userHudUpdate();
    const PixelImage full = shootScreen(canvas, "hud-full");
    // Hearts sit 13 points apart from the energy part's middle.
    const Point first(387 + 2, 305 - 3);
    // The fifth heart is four steps of 13 points, 52 in all, right of the first. The first must
    // look alike in both pictures, which shows that the row itself has not moved.
    const Point fifth(387 + 2 + 52, 305 - 3);
    EXPECT_LT(distance(designPixel(three, first), designPixel(full, first)), 20);
    EXPECT_GT(distance(designPixel(three, fifth), designPixel(full, fifth)), 40)
        << "the fifth heart shows only at five points";
    // The countdown ran in the first picture and shows "--:--" at the maximum.
    const Rect countdown(387 - 34 - 18, 305 - 2 - 6, 36, 12);
    int changed = 0;
    // Samples one pixel per design point, 36 x 12 = 432 in all, and counts those that clearly
    // changed. Comparing the two pictures avoids tying the test to the shape of the digits.
    for (float x = countdown.getMinX(); x < countdown.getMaxX(); x += 1) {
        for (float y = countdown.getMinY(); y < countdown.getMaxY(); y += 1)
            changed +=
                distance(designPixel(three, Point(x, y)), designPixel(full, Point(x, y))) > 40;
    }
    EXPECT_GT(changed, 5) << "the countdown's digits";
}

}  // namespace

#endif
