// The extra-props offer buying from the real game server on loopback: a
// purchase is granted only on the server's answer and the balance is the
// server's; an answer lost after the server applied the purchase is sent
// again and paid once; a refused or failed purchase grants nothing and
// charges nothing.

#include <atomic>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/HudObject/AdditionalPropsObject.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/GameModel.h"
#include "orv/base/Array.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/MenuItem.h"
#include "protocol/EmbeddedServerTest.h"

namespace {

// The new player's diamonds, and the time offer the tests buy.
constexpr int kNewDiamonds = 20;
constexpr int kTimeOffer = AdditionalPropsObject::kTimeSmall;
constexpr int kTimeOfferPrice = 3;
constexpr int kTimeOfferSeconds = 15;

class ExtraPropsPaymentTest : public EmbeddedServerTest {
protected:
    ExtraPropsPaymentTest() {
        gameServer.setAnswerDropper([this] { return dropAnswers > 0 && dropAnswers-- > 0; });
    }

    void TearDown() override {
        if (GameManager* game = GameManager::sharedGameManagerIfAny())
            game->cleanGameObject();
        GameManager::cleanGameManager();
        EmbeddedServerTest::TearDown();
    }

    UserManager* user() const { return UserManager::sharedUserManager(); }
    GameManager* game() const { return GameManager::sharedGameManagerIfAny(); }
    AdditionalPropsObject* offer() const { return game()->getAdditionalPropsObject(); }
    TimeObject* timer() const { return game()->getTimeObject(); }

    // A new player's first game dealt by the server, on the stage, with the
    // time run out and the offer of more time at rest.
    void playUntilTheOffer() {
        ASSERT_TRUE(runQueue({RequestType_UserLogin}));
        ASSERT_TRUE(runQueue({RequestType_CardData}));
        // The guide was seen on this device: the new player's game is an
        // ordinary one, with the offer of more time.
        orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kIsTutorialComplete, true);
        orv::Scene* scene = GameLayer::scene();
        ASSERT_NE(scene, nullptr);
        auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
        orv::Director::getInstance()->runWithScene(scene);
        orv::Director::getInstance()->mainLoop(0);
        layer->loadingSpriteDisappearAnimationEnd();
        ASSERT_TRUE(
            runUntil([this] { return game()->commonInterfaceIsEnableUserGameLogicHandle(); }, 30.0))
            << "the game did not open for play";
        ASSERT_NE(offer(), nullptr);
        timer()->setTime(1);
        ASSERT_TRUE(
            runUntil([this] { return offer()->isVisible() && !offer()->isMoving(); }, 30.0));
        ASSERT_EQ(offer()->getAdditionalPropsType(), kAdditionalPropsTime);
        ASSERT_EQ(timer()->getCurTime(), 0);
    }

    void tap(orv::MenuItem* item) {
        orv::Director::getInstance()->getTouchDispatcher()->injectTap(item->convertToWorldSpace(
            orv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2)));
    }
    bool purchaseSettled() {
        return runUntil(
            [this] { return offer()->getPayment() != AdditionalPropsObject::Payment::kWaiting; });
    }
    // The server's record of the player's diamonds, as a fresh login reads it.
    int serverDiamonds() {
        EXPECT_TRUE(runQueue({RequestType_UserLogin}));
        return user()->userModelGetUserDiamond();
    }

    // Set by the test, read on the server's thread.
    std::atomic<int> dropAnswers{0};
};

TEST_F(ExtraPropsPaymentTest, ABoughtOfferIsGrantedOnTheServersAnswerWithTheServersBalance) {
    playUntilTheOffer();
    ASSERT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds);
    tap(offer()->getAddTimeSprite1());
    EXPECT_EQ(offer()->getPayment(), AdditionalPropsObject::Payment::kWaiting);
    EXPECT_EQ(timer()->getCurTime(), 0) << "nothing is given before the server answers";
    ASSERT_TRUE(purchaseSettled());
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds - kTimeOfferPrice);
    ASSERT_TRUE(runUntil([this] { return !offer()->isVisible(); }));
    EXPECT_EQ(timer()->getCurTime(), kTimeOfferSeconds);
    EXPECT_EQ(user()->gameModelGetGameUseAdditionalPropsTag(), kTimeOffer);
    EXPECT_FALSE(game()->getGamePause());
    EXPECT_EQ(serverDiamonds(), kNewDiamonds - kTimeOfferPrice);
}

TEST_F(ExtraPropsPaymentTest, AnAnswerLostAfterThePurchaseIsSentAgainAndPaidOnce) {
    playUntilTheOffer();
    dropAnswers = 1;
    tap(offer()->getAddTimeSprite1());
    ASSERT_TRUE(purchaseSettled());
    EXPECT_EQ(offer()->getPayment(), AdditionalPropsObject::Payment::kLost);
    EXPECT_FALSE(offer()->getNoticeText().empty());
    EXPECT_EQ(timer()->getCurTime(), 0);
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds) << "not granted on the device";

    // Whichever offer is touched now, the same purchase goes again.
    tap(offer()->getAddTimeSprite2());
    ASSERT_TRUE(purchaseSettled());
    ASSERT_TRUE(runUntil([this] { return !offer()->isVisible(); }));
    EXPECT_EQ(user()->gameModelGetGameUseAdditionalPropsTag(), kTimeOffer);
    EXPECT_EQ(timer()->getCurTime(), kTimeOfferSeconds);
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds - kTimeOfferPrice);
    EXPECT_EQ(serverDiamonds(), kNewDiamonds - kTimeOfferPrice) << "paid once";
}

TEST_F(ExtraPropsPaymentTest, ARefusedPurchaseGrantsNothingAndTheOfferStaysOpen) {
    playUntilTheOffer();
    // The diamonds were spent elsewhere (another device): the server holds
    // none, the device still shows them.
    RecordingScreen elsewhere;
    manager()->setDelegate(&elsewhere);
    orv::Dictionary* coins = orv::Dictionary::create();
    coins->retain();
    orv::Array* items = orv::Array::create();
    orv::Dictionary* item = orv::Dictionary::create();
    item->setString("102", "GoodsTag");
    item->setString("1", "BuyCount");
    items->addObject(item);
    coins->setObject(items, "BuyGoodsItems");
    manager()->postPurchaseInfo(coins);
    ASSERT_TRUE(runUntil([&] { return !elsewhere.finished.empty(); }));
    ASSERT_TRUE(elsewhere.finished.back().success);
    manager()->setDelegate(nullptr);

    tap(offer()->getAddTimeSprite1());
    ASSERT_TRUE(purchaseSettled());
    EXPECT_EQ(offer()->getPayment(), AdditionalPropsObject::Payment::kRefused);
    EXPECT_NE(offer()->getNoticeText().find("not enough diamonds"), std::string::npos)
        << offer()->getNoticeText();
    orv::Director::getInstance()->runFor(2.0f);
    EXPECT_TRUE(offer()->isVisible());
    EXPECT_EQ(timer()->getCurTime(), 0);
    EXPECT_EQ(user()->gameModelGetGameUseAdditionalPropsTag(), -1);

    // Closing now lets the game end at the next second.
    tap(offer()->getCloseAddTimeItem());
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }));
    EXPECT_EQ(user()->gameModelGetGameUseAdditionalPropsTag(), -1);
    EXPECT_EQ(serverDiamonds(), 0);
}

TEST_F(ExtraPropsPaymentTest, APurchaseWhileTheServerIsDownChargesAndGrantsNothing) {
    playUntilTheOffer();
    gameServer.stop();
    tap(offer()->getAddTimeSprite2());
    ASSERT_TRUE(purchaseSettled());
    EXPECT_EQ(offer()->getPayment(), AdditionalPropsObject::Payment::kLost);
    EXPECT_TRUE(offer()->isVisible());
    EXPECT_EQ(timer()->getCurTime(), 0);
    tap(offer()->getCloseAddTimeItem());
    ASSERT_TRUE(runUntil([this] { return !offer()->isVisible(); }));
    EXPECT_EQ(user()->gameModelGetGameUseAdditionalPropsTag(), -1);
    EXPECT_EQ(user()->userModelGetUserDiamond(), kNewDiamonds);
    std::string error;
    ASSERT_TRUE(gameServer.start(error)) << error;
    EXPECT_EQ(serverDiamonds(), kNewDiamonds);
}

}  // namespace
