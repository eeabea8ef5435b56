// The store against the real game server on loopback: staging upgrades on
// the device and one strengthen request for all of them, packs bought with
// diamonds and with real money, refusals, failed payments and lost answers;
// every balance and level is the server's.

#include <algorithm>
#include <string>

#include "Store/PurchaseInfoNode.h"
#include "Store/StoreObject.h"
#include "Store/StoreObjectDelegate.h"
#include "Store/StoreTexts.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "VideoManager/DesktopPayWindow.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/scene/Sprite.h"
#include "orv/widgets/Menu.h"
#include "store/StoreServerTest.h"

namespace {

using store_test::kNewDiamonds;
// Has to match the coins the server gives a new player, since the tests add to it and subtract
// from it to get the expected balances.
constexpr int kNewCoins = 2000;
// Tabs.
constexpr int kCoins = 1, kDiamonds = 3, kProps = 4, kSkills = 5;

// Counts the close notices, so a test can wait for the store to finish closing instead of guessing
// how long that takes.
class RecordingStoreOwner : public StoreObjectDelegate {
public:
    void storeObjectClosed(StoreObject* store) override {
        static_cast<void>(store);
        ++closed;
    }
    int closed = 0;
};

// Opens a store on the logged-in scene and judges each purchase from three sides: what the device
// shows, how many requests were logged, and what a fresh login reads back from the server.
class StoreTest : public StoreServerTest {
protected:
    void SetUp() override {
        StoreServerTest::SetUp();
        // Sent requests are counted from the request manager's debug lines.
        orv::setLogLevel(orv::LogLevel::Debug);
    }
    void TearDown() override {
        // The log level is set by a free function and not per test, so it is put back here or
        // later tests would go on logging at debug level.
        orv::setLogLevel(orv::LogLevel::Info);
        StoreServerTest::TearDown();
    }

    // Returns only once the store reports itself shown, so the taps that follow do not land during
    // its appearance. The checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    StoreObject* openStore(int tab) {
        StoreObject* store = StoreObject::create(tab);
        EXPECT_NE(store, nullptr);
        store->setDelegate(&owner);
        scene->addChild(store, 1000);
        store->runAppearActionStart();
        EXPECT_TRUE(runUntil([&] { return store->isShown(); }));
        return store;
    }
    // Waits for the purchase under way to be answered and its message gone.
    bool settled(StoreObject* store) {
        // Two waits in order: first for the purchase to end, then for the shield to hide or to
        // show its buttons. The second way out is needed because a lost answer leaves the shield
        // up until the player chooses, so a test that expects success still has to check the
        // balances.
        return runUntil([&] { return !store->isBusy(); }) && runUntil([&] {
                   return !store->getShield()->isVisible() ||
                          store->getShield()->getButtonMenu()->isVisible();
               });
    }
    // Counts the log lines that hold both the request's name and the "sending" text, so other
    // lines that mention the purchase are left out. The count runs over the whole log; compare it
    // with an earlier value to measure one step.
    std::size_t purchasesSent() const {
        return static_cast<std::size_t>(
            std::count_if(logLines().begin(), logLines().end(), [](const std::string& line) {
                return line.find("PurchaseInfoRequest") != std::string::npos &&
                       line.find("发送请求") != std::string::npos;
            }));
    }
    // Prop tags start at 0 while cells start at 1, so cell 2 is tag 1. This reads the real level,
    // not the staged one, which is kept apart as the cached level.
    int propLevel(int tag) const {
        return user()->userModelGetUserPropsModel(tag)->getPropsLevel();
    }

    // A member of the fixture, so it is still there while TearDown runs; the store is given its
    // address.
    RecordingStoreOwner owner;
};

// Stages two grenade steps, one pairs step and two time steps, then buys them together. Diamonds
// come to 5 + 8 + 5 = 18 of 20 and coins to 500 + 1000 = 1500 of 2000.
TEST_F(StoreTest, StagedLevelsAreBoughtInOneRequestAndARefusedTapStagesNothing) {
    StoreObject* store = openStore(kProps);
    // The grenade (cell 2) at level 1: steps of 5, 8 and 12 diamonds.
    PurchaseInfoNode* grenade = store->cellAt(2);
    tap(grenade);
    EXPECT_EQ(store->getStagedDiamonds(), 5);
    EXPECT_EQ(grenade->getGradeNum(), 2);
    tap(grenade);
    EXPECT_EQ(store->getStagedDiamonds(), 13);
    EXPECT_EQ(grenade->getGradeNum(), 3);
    // The cell shows the sum of its staged steps, 5 + 8, and not the price of the next one, 12.
    EXPECT_EQ(grenade->getPriceText(), "13");
    tap(grenade);  // 25 would pass the 20 owned
    EXPECT_EQ(store->getStagedDiamonds(), 13) << "a refused tap adds nothing";
    EXPECT_EQ(grenade->getGradeNum(), 3);
    runFor(0.2f);
    // The refusal is a passing message on the shield: it can be read after 0.2 seconds and has
    // gone a second later without a tap.
    EXPECT_EQ(store->getShield()->getMessage(), store_text::kNoDiamonds);
    runFor(1.0f);
    EXPECT_FALSE(store->getShield()->isVisible());
    // The pairs (cell 5): its first step of 5 fits beside the 13 staged.
    tap(store->cellAt(5));
    EXPECT_EQ(store->getStagedDiamonds(), 18);
    // The time prop (cell 1) is paid in coins: 500 and 1000 of 2000.
    tap(store->cellAt(1));
    tap(store->cellAt(1));
    EXPECT_EQ(store->getStagedCoins(), 1500);
    EXPECT_EQ(propLevel(1), 1) << "staged only on the device";
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds);

    // Taken just before the tap, so the check below counts only what the strengthen button sends.
    const std::size_t before = purchasesSent();
    tap(store->getStrengthenButton());
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(purchasesSent(), before + 1) << "one request for every staged level";
    EXPECT_EQ(store->getStagedDiamonds(), 0);
    EXPECT_EQ(propLevel(0), 3);
    EXPECT_EQ(propLevel(1), 3);
    EXPECT_EQ(propLevel(4), 2);
    EXPECT_EQ(store->cellAt(2)->getGradeNum(), 3) << "the cells show the server's levels";
    const Balances server = serverBalances();
    EXPECT_EQ(server.diamonds, kNewDiamonds - 18);
    EXPECT_EQ(server.coins, kNewCoins - 1500);
    // Read again after the fresh login, which shows that the level is in the server's record and
    // not just on the device.
    EXPECT_EQ(propLevel(1), 3);
}

// Staged levels live only while their tab is open. Both ways of leaving it, another tab and the
// close button, must put the cached level back to the real one and send nothing.
TEST_F(StoreTest, ATabChangeOrCloseDropsTheStagedLevels) {
    StoreObject* store = openStore(kProps);
    tap(store->cellAt(1));
    ASSERT_EQ(store->getStagedCoins(), 500);
    tap(store->getTabButton(kCoins));
    EXPECT_EQ(store->getCurTab(), kCoins);
    EXPECT_EQ(store->getStagedCoins(), 0);
    EXPECT_FALSE(user()->userModelGetUserPropsModel(0)->getExistCacheData());
    tap(store->getTabButton(kProps));
    EXPECT_EQ(store->cellAt(1)->getGradeNum(), 1) << "the real level again";

    tap(store->cellAt(1));
    tap(store->getCloseButton());
    // Closing takes some frames, so the test waits for the delegate's notice; the store is not
    // used after this point.
    ASSERT_TRUE(runUntil([&] { return owner.closed == 1; }));
    EXPECT_EQ(user()->userModelGetUserPropsModel(0)->getPropsLevelCache(), 1);
    EXPECT_TRUE(scene->getChildren().empty());
    const std::size_t sent = purchasesSent();
    EXPECT_EQ(sent, 0u);
}

// With nothing staged, the strengthen button only asks the player to choose a prop. Selecting a
// skill at level 0 brings up the unlock button, and that alone sends nothing either.
TEST_F(StoreTest, StrengthenWithNothingStagedSendsNothing) {
    StoreObject* store = openStore(kProps);
    tap(store->getStrengthenButton());
    runFor(0.2f);
    EXPECT_EQ(store->getShield()->getMessage(), store_text::kChooseProp);
    tap(store->getTabButton(kSkills));
    tap(store->cellAt(2));
    EXPECT_TRUE(store->getUnlockButton()->isVisible()) << "a skill at level 0 is unlocked";
    EXPECT_EQ(purchasesSent(), 0u);
}

// Unlocking costs all 20 diamonds of a new player. The level is checked before and after the fresh
// login, first as the device took it from the answer and then as the server stored it. Skill tags
// start at 1, unlike those of props.
TEST_F(StoreTest, AnUnlockedSkillIsTheServersLevelOne) {
    StoreObject* store = openStore(kSkills);
    tap(store->cellAt(1));
    ASSERT_TRUE(store->getUnlockButton()->isVisible());
    tap(store->getUnlockButton());
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(user()->userModelGetUserSkillModel(1)->getSkillLevel(), 1);
    EXPECT_EQ(serverBalances().diamonds, kNewDiamonds - 20);
    EXPECT_EQ(user()->userModelGetUserSkillModel(1)->getSkillLevel(), 1);
}

// The second tap comes before any frame has run, so the first purchase is still waiting. One
// request means 2000 + 2200 coins and 20 - 20 diamonds; the later tap is refused by the device's
// own balance check.
TEST_F(StoreTest, ACoinPackIsPaidOnceEvenWhenTappedTwice) {
    StoreObject* store = openStore(kCoins);
    tap(store->cellAt(2));  // 2200 coins for 20 diamonds
    EXPECT_TRUE(store->getBuyButton()->isVisible());
    tap(store->getBuyButton());
    tap(store->getBuyButton());  // ignored while the first waits
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(purchasesSent(), 1u);
    EXPECT_EQ(user()->userModelGetUserCoin(), kNewCoins + 2200);
    EXPECT_EQ(user()->userModelGetUserDiamond(), 0);
    // Nothing left to pay with: refused on the device, nothing sent.
    tap(store->getBuyButton());
    runFor(0.2f);
    EXPECT_EQ(store->getShield()->getMessage(), store_text::kNoDiamonds);
    EXPECT_EQ(purchasesSent(), 1u);
    const Balances server = serverBalances();
    EXPECT_EQ(server.coins, kNewCoins + 2200);
    EXPECT_EQ(server.diamonds, 0);
}

TEST_F(StoreTest, APurchaseWhoseAnswerIsLostIsRetriedAndPaidOnce) {
    StoreObject* store = openStore(kCoins);
    // The server applies the request and only its answer is lost, so the two sides disagree until
    // the retry. Just one answer is dropped, which lets the retry's answer through.
    dropAnswers = 1;
    // No cell is tapped first: opening the tab already selects cell 1.
    tap(store->getBuyButton());  // cell 1: 1000 coins for 10 diamonds
    ASSERT_TRUE(settled(store));
    ASSERT_TRUE(store->getShield()->getButtonMenu()->isVisible());
    EXPECT_EQ(store->getShield()->getMessage(), store_text::kNetworkFailed);
    EXPECT_EQ(user()->userModelGetUserCoin(), kNewCoins) << "nothing granted on the device";
    // The retry button.
    orv::Node* retry =
        store->getShield()->getButtonMenu()->getChildByTag(StoreNetShieldLayer::kRetryTag);
    runFor(0.2f);
    tap(retry);
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(user()->userModelGetUserCoin(), kNewCoins + 1000);
    const Balances server = serverBalances();
    // A retry handled as a new purchase would give 4000 coins and leave no diamonds; 3000 coins
    // and 10 diamonds show that it was applied once.
    EXPECT_EQ(server.coins, kNewCoins + 1000) << "applied once";
    EXPECT_EQ(server.diamonds, kNewDiamonds - 10);
}

// The device still believes it has 20 diamonds, so its own check passes and the refusal has to
// come from the server.
TEST_F(StoreTest, APurchaseTheServerRefusesChangesNothing) {
    StoreObject* store = openStore(kCoins);
    // The diamonds were spent on another device.
    RecordingScreen elsewhere;
    // The answer to this purchase goes to the recorder and not to the store, which leaves the
    // store's view of the balance out of date.
    manager()->setDelegate(&elsewhere);
    orv::Dictionary* coins = orv::Dictionary::create();
    coins->retain();
    orv::Array* items = orv::Array::create();
    orv::Dictionary* item = orv::Dictionary::create();
    // Goods 102 is the pack of 2200 coins for 20 diamonds, which uses up the whole balance.
    item->setString("102", "GoodsTag");
    item->setString("1", "BuyCount");
    items->addObject(item);
    coins->setObject(items, "BuyGoodsItems");
    manager()->postPurchaseInfo(coins);
    // The diamonds must be spent on the server before the store tries to buy, or its purchase
    // would be accepted.
    ASSERT_TRUE(runUntil([&] { return !elsewhere.finished.empty(); }));
    // The recorder is a local variable, so the manager must not keep pointing to it.
    manager()->setDelegate(nullptr);

    tap(store->getBuyButton());
    // Waits only for the end of the purchase, because settled() would also wait for the message to
    // go and it is read below.
    ASSERT_TRUE(runUntil([&] { return !store->isBusy(); }));
    runFor(0.2f);
    EXPECT_EQ(store->getShield()->getMessage(), store_text::kRefused);
    EXPECT_FALSE(store->getShield()->getButtonMenu()->isVisible()) << "no retry of a refusal";
    const Balances server = serverBalances();
    EXPECT_EQ(server.coins, kNewCoins + 2200) << "only the other device's purchase";
    EXPECT_EQ(server.diamonds, 0);
}

// Payment comes first and the credit second: the carrier gets its order, then the server adds the
// 20 diamonds, making 40. Cell 1 reaches the carrier as order 0.
TEST_F(StoreTest, ADiamondPackIsPaidThroughTheCarrierAndCreditedByTheServer) {
    StoreObject* store = openStore(kDiamonds);
    tap(store->getBuyButton());  // pack 1: 20 diamonds for 2 yuan
    ASSERT_TRUE(runUntil([&] { return !desktop()->getPayOrders().empty(); }));
    EXPECT_EQ(desktop()->getPayOrders()[0], 0);
    ASSERT_TRUE(runUntil([&] { return user()->userModelGetUserDiamond() == kNewDiamonds + 20; }));
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(serverBalances().diamonds, kNewDiamonds + 20);
}

// The purchase request goes out only after a successful payment, so a failure sends nothing. It is
// reported in the store's description and not on the shield, which leaves the tabs free to be
// tapped.
TEST_F(StoreTest, AFailedOrCancelledPaymentCreditsNothingAndLeavesTheStoreUsable) {
    desktop()->setPaymentResult(1);
    StoreObject* store = openStore(kDiamonds);
    tap(store->cellAt(3));
    tap(store->getBuyButton());
    runFor(0.3f);
    EXPECT_EQ(store->getDescription(), store_text::kPaymentFailed);
    EXPECT_FALSE(store->getShield()->isVisible());
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(purchasesSent(), 0u);
    tap(store->getTabButton(kCoins));
    EXPECT_EQ(store->getCurTab(), kCoins) << "the store still answers touches";
    EXPECT_EQ(serverBalances().diamonds, kNewDiamonds);
}

// Once the carrier has been paid, the purchase is kept until the server answers it. Cancel only
// hides the shield; the next tap on Buy sends the kept purchase again, so there is still one pay
// order and the balance is 40, not 60.
TEST_F(StoreTest, ALostAnswerToAPaidPackIsSentAgainNotPaidAgain) {
    StoreObject* store = openStore(kDiamonds);
    dropAnswers = 1;
    tap(store->getBuyButton());
    // The buttons appear only when the request has been given up as failed; by then the carrier
    // has been paid and the server has applied the purchase.
    ASSERT_TRUE(runUntil([&] { return store->getShield()->getButtonMenu()->isVisible(); }));
    // Cancel, then buy again: the kept purchase goes, with no new payment.
    orv::Node* cancel =
        store->getShield()->getButtonMenu()->getChildByTag(StoreNetShieldLayer::kCancelTag);
    runFor(0.2f);
    tap(cancel);
    EXPECT_FALSE(store->getShield()->isVisible());
    tap(store->getBuyButton());
    ASSERT_TRUE(settled(store));
    EXPECT_EQ(desktop()->getPayOrders().size(), 1u) << "paid once";
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds + 20);
    EXPECT_EQ(serverBalances().diamonds, kNewDiamonds + 20) << "credited once";
}

// Moves one store through its tabs to show that the same cells are filled anew each time,
// including which of them are visible and where they stand.
TEST_F(StoreTest, CellsCarryTheCataloguesPricesAndTheFourPackCarrierClosesUp) {
    StoreObject* store = openStore(kDiamonds);
    ASSERT_EQ(store->getCells().size(), 6u);
    EXPECT_EQ(store->cellAt(1)->getPriceText(), "2.00¥");
    EXPECT_EQ(store->cellAt(2)->getAmountText(), "50");
    // The pack's count is split between two fields: 50 as the amount, at ten per yuan, and 5 more
    // as the bonus.
    EXPECT_EQ(store->cellAt(2)->getBonus(), 5);
    tap(store->getTabButton(kCoins));
    EXPECT_EQ(store->cellAt(4)->getAmountText(), "1 万");
    EXPECT_EQ(store->cellAt(4)->getPriceText(), "100");
    EXPECT_EQ(store->getDescription(), "金币用作购买道具");
    tap(store->getTabButton(kSkills));
    EXPECT_FALSE(store->cellAt(4)->isVisible());
    EXPECT_EQ(store->cellAt(1)->getPictureName(), "item_skill_1.png");

    // Set before the diamond tab is opened, as the layout is checked after that tap. Cells 2 and 6
    // are hidden on this platform, and cell 3 moves to 60 right of cell 1 to close the gap.
    desktop()->setPayPlatform(3);
    tap(store->getTabButton(kDiamonds));
    EXPECT_FALSE(store->cellAt(2)->isVisible());
    EXPECT_FALSE(store->cellAt(6)->isVisible());
    EXPECT_FLOAT_EQ(store->cellAt(3)->getPositionX(), store->cellAt(1)->getPositionX() + 60);
    tap(store->getTabButton(kProps));
    EXPECT_FALSE(store->cellAt(6)->isVisible());
    // A cell hidden for the carrier has to come back on the next tab.
    EXPECT_TRUE(store->cellAt(2)->isVisible());
}

// The same pack is bought three times in one store. The two unpaid rounds come first, so the
// balance must stay at 20 until the last one makes it 40; this also shows that a failed payment
// does not block the next.
TEST_F(StoreTest, ThePlayerAnswersTheDesktopPaymentWindow) {
    desktop()->setPaymentWindow(true);
    struct Case {
        const char* what;
        int answer;
        int diamonds;
    } const cases[] = {
        {"cancelled", DesktopPayWindow::kCancelled, kNewDiamonds},
        {"failed", DesktopPayWindow::kFailed, kNewDiamonds},
        {"paid", DesktopPayWindow::kPaid, kNewDiamonds + 20},
    };
    StoreObject* store = openStore(kDiamonds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tap(store->getBuyButton());
        DesktopPayWindow* window = nullptr;
        // The window is added to the scene and not to the store, so it is looked for by type among
        // the scene's children.
        for (orv::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<DesktopPayWindow*>(child))
                window = found;
        }
        ASSERT_NE(window, nullptr);
        orv::MenuItem* answer = c.answer == DesktopPayWindow::kPaid        ? window->getPayItem()
                                : c.answer == DesktopPayWindow::kCancelled ? window->getCancelItem()
                                                                           : window->getFailItem();
        tap(answer);
        runFor(0.1f);
        ASSERT_TRUE(settled(store));
        EXPECT_EQ(user()->userModelGetUserDiamond(), c.diamonds);
        if (c.answer != DesktopPayWindow::kPaid) {
            EXPECT_EQ(store->getDescription(), store_text::kPaymentFailed);
        }
    }
    EXPECT_EQ(serverBalances().diamonds, kNewDiamonds + 20) << "only the paid one";
}

}  // namespace
