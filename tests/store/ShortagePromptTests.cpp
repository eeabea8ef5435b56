// The shortage prompt against the real game server: the pack it offers for
// a need, the text of the offer, and its one or two purchases, each
// confirmed by the server, with the balances always the server's.

#include "GameScene/HudObject/GameNewAlterNode.h"
#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "Store/StoreTexts.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "orv/widgets/Menu.h"
#include "store/StoreServerTest.h"

namespace {

// Stands in for the screen that opens a prompt. The tests wait on its two counters and then read
// the values of the last report, which remain readable after the prompt itself is gone.
class RecordingPromptOwner : public GameNewAlterNodeDelegate {
public:
    void gameNewAlterNodeAppeared() override { ++appeared; }
    void gameNewAlterNodeDisappeared(int type, bool success, int error) override {
        ++disappeared;
        lastType = type;
        lastSuccess = success;
        lastError = error;
    }
    int appeared = 0;
    int disappeared = 0;
    // The starting -1 here and in lastError differs from a real report, so a check for error 0
    // cannot pass before the prompt has reported.
    int lastType = -1;
    bool lastSuccess = false;
    int lastError = -1;
};

class ShortagePromptTest : public StoreServerTest {
protected:
    // A purchase prompt for `amount` of `tab`, flown in and at rest.
    GameNewAlterNode* openPrompt(int tab, int amount) {
        // The text starts empty because needPayOrders() writes it from the goods it picks, so that
        // call comes before the prompt is shown.
        GameNewAlterNode* prompt = GameNewAlterNode::create("", &owner, kGameAlterNodePurchase);
        EXPECT_NE(prompt, nullptr);
        prompt->needPayOrders(tab, amount);
        scene->addChild(prompt, 1000);
        prompt->show(0.3f);
        // Waits for exactly one appearance, so a test that opens a second prompt must reset the
        // owner first. EXPECT is used because gtest's ASSERT macros cannot return from a function
        // that gives back a value.
        EXPECT_TRUE(runUntil([&] { return owner.appeared == 1; }));
        return prompt;
    }
    // True once the prompt has reported its end and also left the scene, where it was the only
    // child. The prompt pointer must not be used afterwards; the tests read the owner and the
    // balances instead.
    bool gone() {
        return runUntil([&] { return owner.disappeared > 0; }) && scene->getChildren().empty();
    }

    RecordingPromptOwner owner;
};

TEST_F(ShortagePromptTest, OffersTheSmallestPackThatCoversTheNeed) {
    // The server's catalogue: coins 1000, 2200, 6000, 13000, 28000, 75000;
    // energy packs from 1; diamonds 20, 55, 120, 250, 650, 1400.
    struct Case {
        // A pack equal to the need covers it: 1000 coins gives pack 101, and 1001 moves on to 102.
        // A need above the largest pack, such as 900000 coins, gets the largest, 106.
        int tab, amount, goodsTag;
    } const cases[] = {
        {1, 1, 101}, {1, 1000, 101}, {1, 1001, 102}, {1, 75000, 106}, {1, 900000, 106},
        {2, 1, 201}, {2, 40, 201},   {3, 20, 1},     {3, 21, 2},      {3, 99999, 6},
    };
    for (const Case& c : cases) {
        SystemGoodsModel* pack = GameNewAlterNode::getClosestUpperGoodsModel(c.tab, c.amount);
        ASSERT_NE(pack, nullptr) << c.tab << "/" << c.amount;
        EXPECT_EQ(pack->getGoodsTag(), c.goodsTag) << c.tab << "/" << c.amount;
    }
    // Only tabs 1, 2 and 3 have packs in the cases above; 0 and 4 give null, which a caller has to
    // expect.
    EXPECT_EQ(GameNewAlterNode::getClosestUpperGoodsModel(4, 1), nullptr);
    EXPECT_EQ(GameNewAlterNode::getClosestUpperGoodsModel(0, 1), nullptr);
}

TEST_F(ShortagePromptTest, TheOfferIsInDiamondsWhenTheyReachThePriceElseInMoney) {
    // The rows below hold only for this starting balance, so the test stops here if it differs.
    ASSERT_EQ(user()->userModelGetUserDiamond(), store_test::kNewDiamonds);
    struct Case {
        int tab, amount;
        const char* text;
        // The goods bought first and, for a two-step offer, second; -1 means there is no second
        // step.
        int buyNowTag, buySecondTag;
    } const cases[] = {
        // The 2200 pack costs exactly the player's 20 diamonds.
        {1, 1001, "金币不足,您是否花费20钻石,直接购买2200金币", 102, -1},
        // The 6000 pack costs 50: the 55 pack is bought first for 5 yuan.
        {1, 6000, "金币不足,您是否花费5.00元话费,直接购买6000金币", 2, 103},
        {2, 1, "能量不足,您是否花费5钻石,直接购买1能量", 201, -1},
        {3, 30, "钻石不足,您是否花费5.00元话费,直接购买55钻石", 2, -1},
    };
    for (const Case& c : cases) {
        GameNewAlterNode* prompt = GameNewAlterNode::create("", &owner, kGameAlterNodePurchase);
        // The prompts are only prepared, never shown or confirmed, so no row changes the balance
        // the next one depends on. For 6000 coins the player is 50 - 20 = 30 diamonds short, and
        // the 55 pack is the smallest that fills the gap.
        prompt->needPayOrders(c.tab, c.amount);
        EXPECT_EQ(prompt->getText(), c.text);
        ASSERT_NE(prompt->getBuyNow(), nullptr);
        EXPECT_EQ(prompt->getBuyNow()->getGoodsTag(), c.buyNowTag) << c.text;
        // A missing second purchase is a null pointer; it is turned into -1 so that both kinds of
        // row compare as numbers.
        EXPECT_EQ(prompt->getBuySecond() ? prompt->getBuySecond()->getGoodsTag() : -1,
                  c.buySecondTag)
            << c.text;
    }
}

// 1001 coins are answered by the 2200 pack, whose price is the whole balance of 20 diamonds, so
// the player ends with none.
TEST_F(ShortagePromptTest, ADiamondPurchaseIsOneServerConfirmedStep) {
    const int coinsBefore = user()->userModelGetUserCoin();
    GameNewAlterNode* prompt = openPrompt(1, 1001);
    tap(prompt->getConfirmItem());
    EXPECT_EQ(user()->userModelGetUserCoin(), coinsBefore)
        << "nothing changes before the server answers";
    ASSERT_TRUE(gone());
    EXPECT_TRUE(owner.lastSuccess);
    EXPECT_EQ(owner.lastType, kGameAlterNodePurchase);
    EXPECT_EQ(owner.lastError, 0);
    EXPECT_TRUE(desktop()->getPayOrders().empty()) << "no real money for a diamond purchase";
    EXPECT_EQ(user()->userModelGetUserCoin(), coinsBefore + 2200);
    EXPECT_EQ(user()->userModelGetUserDiamond(), 0);
    // The server is asked as well, because the values above are the device's copy and could be
    // right there alone.
    const Balances server = serverBalances();
    EXPECT_EQ(server.coins, coinsBefore + 2200);
    EXPECT_EQ(server.diamonds, 0);
}

// One tap on confirm carries both steps through: 20 diamonds plus the bought 55 make 75, and the
// 6000 coins take 50, leaving 25.
TEST_F(ShortagePromptTest, ATwoStepPurchaseBuysDiamondsWithMoneyThenTheCoinsWithThem) {
    const int coinsBefore = user()->userModelGetUserCoin();
    GameNewAlterNode* prompt = openPrompt(1, 6000);
    tap(prompt->getConfirmItem());
    ASSERT_TRUE(gone());
    EXPECT_TRUE(owner.lastSuccess);
    ASSERT_EQ(desktop()->getPayOrders().size(), 1u);
    EXPECT_EQ(desktop()->getPayOrders()[0], 1) << "pack 2 is carrier product 1 (from 0)";
    EXPECT_EQ(user()->userModelGetUserCoin(), coinsBefore + 6000);
    EXPECT_EQ(user()->userModelGetUserDiamond(), store_test::kNewDiamonds + 55 - 50);
    const Balances server = serverBalances();
    EXPECT_EQ(server.coins, coinsBefore + 6000);
    EXPECT_EQ(server.diamonds, store_test::kNewDiamonds + 55 - 50);
}

TEST_F(ShortagePromptTest, AFailedPaymentCreditsNothingAndThePromptStaysOpen) {
    // Makes the desktop's payment fail, so the purchase stops before any diamonds are credited.
    desktop()->setPaymentResult(1);
    GameNewAlterNode* prompt = openPrompt(3, 30);
    tap(prompt->getConfirmItem());
    // The message is read while the shield still shows it; by two seconds after the tap the shield
    // has hidden itself again.
    runFor(0.5f);
    EXPECT_EQ(prompt->getShield()->getMessage(), store_text::kPaymentFailed);
    runFor(1.5f);
    EXPECT_FALSE(prompt->getShield()->isVisible());
    EXPECT_EQ(owner.disappeared, 0);
    // After a failed payment nothing is held over for sending again, unlike after a lost answer.
    EXPECT_EQ(prompt->getStage(), GameNewAlterNode::kNothingSent);
    // Closing reports no purchase.
    tap(prompt->getCloseItem());
    ASSERT_TRUE(gone());
    EXPECT_FALSE(owner.lastSuccess);
    EXPECT_EQ(serverBalances().diamonds, store_test::kNewDiamonds);
}

TEST_F(ShortagePromptTest, APaymentWhoseAnswerIsLostIsSentAgainAndCreditedOnce) {
    GameNewAlterNode* prompt = openPrompt(3, 30);
    // Set after the prompt is open and just before the confirm, so the answer lost is the
    // purchase's own.
    dropAnswers = 1;
    tap(prompt->getConfirmItem());
    // Both conditions are needed: the message tells a lost answer from a failed payment, and the
    // visible buttons show that the shield now waits for the player.
    ASSERT_TRUE(runUntil([&] {
        return prompt->getShield()->getMessage() == store_text::kNetworkFailed &&
               prompt->getShield()->getButtonMenu()->isVisible();
    }));
    EXPECT_EQ(user()->userModelGetUserDiamond(), store_test::kNewDiamonds);
    // Cancel, then confirm again: the same purchase goes, not a new payment.
    prompt->getShield()->setTouchValid(false);
    // The shield is put away by hand, as a cancel would do, so that the second tap can reach the
    // confirm button beneath it.
    prompt->getShield()->setVisible(false);
    tap(prompt->getConfirmItem());
    ASSERT_TRUE(gone());
    EXPECT_TRUE(owner.lastSuccess);
    // Two confirms but a single pay order: the second tap sent the paid purchase again. The credit
    // is also single, 20 + 55 = 75.
    EXPECT_EQ(desktop()->getPayOrders().size(), 1u) << "paid once";
    EXPECT_EQ(user()->userModelGetUserDiamond(), store_test::kNewDiamonds + 55);
    EXPECT_EQ(serverBalances().diamonds, store_test::kNewDiamonds + 55) << "credited once";
}

TEST_F(ShortagePromptTest, TheShieldsRetrySendsTheLostStepAgain) {
    GameNewAlterNode* prompt = openPrompt(2, 1);
    dropAnswers = 1;
    tap(prompt->getConfirmItem());
    ASSERT_TRUE(runUntil([&] { return prompt->getShield()->getButtonMenu()->isVisible(); }));
    // The retry callback is called on the prompt directly, without a second confirm. It must
    // repeat the step whose answer was lost and not start a new one: the energy pack costs 5
    // diamonds, so 15 are left, where a double charge would leave 10.
    prompt->storeNetShieldLayerRetryRequest();
    ASSERT_TRUE(gone());
    EXPECT_TRUE(owner.lastSuccess);
    EXPECT_EQ(serverBalances().diamonds, store_test::kNewDiamonds - 5) << "charged once";
}

// Success is reported for purchases alone, so even the confirm button of an information prompt
// reports false.
TEST_F(ShortagePromptTest, AnInformationPromptClosesOnEitherButtonWithoutSuccess) {
    for (int tag : {GameNewAlterNode::kCloseTag, GameNewAlterNode::kConfirmTag}) {
        // Clears the counters of the round before; otherwise the waits for one appearance and for
        // the prompt's end would be met or missed by old values.
        owner = RecordingPromptOwner();
        GameNewAlterNode* prompt =
            GameNewAlterNode::create("提示", &owner, kGameAlterNodeInformation);
        scene->addChild(prompt, 1100);
        // Even with no flying time the prompt reports its appearance through the owner, so the
        // test still waits for it before tapping.
        prompt->show(0);
        ASSERT_TRUE(runUntil([&] { return owner.appeared == 1; }));
        tap(tag == GameNewAlterNode::kCloseTag ? prompt->getCloseItem() : prompt->getConfirmItem());
        ASSERT_TRUE(gone()) << tag;
        EXPECT_EQ(owner.lastType, kGameAlterNodeInformation);
        EXPECT_FALSE(owner.lastSuccess);
    }
}

}  // namespace
