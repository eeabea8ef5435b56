// The game's request side against the real game server, started by each test
// on a random loopback port with a fresh database: a login, purchases, a
// server that goes away and comes back, and games whose results the server
// accepts.

#include <tuple>

#include "UserManager/UserManager.h"
#include "VideoManager/CarrierPayOrder.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/String.h"
#include "orv/platform/WallClock.h"
#include "protocol/EmbeddedServerTest.h"

namespace {

using Heard = RecordingScreen::Heard;

// What the store does with a purchase reply: a success replaces the user
// record with the one the server sent.
class StoreScreen : public RecordingScreen {
public:
    void requestDataFinished(bool success, _RequestServerType type,
                             orv::Dictionary* reply) override {
        RecordingScreen::requestDataFinished(success, type, reply);
        if (!success || !reply)
            return;
        if (orv::Dictionary* user = reply->dictionaryForKey("userBaseInfo")) {
            user->setString("1", "UserLogin");
            UserManager::sharedUserManager()->userManagerSetUserInfoData(user);
        }
    }
};

// The store's real-money purchase: the carrier payment's receipt goes to
// the server as a diamond pack bought with money.
class DiamondOrder : public CarrierPayOrder {
public:
    void ipaManagerBuyChoosenProductSuccess(const std::string& receipt) override {
        orv::Dictionary* purchase = orv::Dictionary::create();
        purchase->retain();
        orv::Array* items = orv::Array::create();
        orv::Dictionary* item = orv::Dictionary::create();
        item->setString("1", "GoodsTag");
        item->setString("3", "FeeType");
        item->setString("1", "BuyCount");
        item->setString(receipt, "RequestVerifyJsonString");
        item->setString("3", "IAPType");
        items->addObject(item);
        purchase->setObject(items, "BuyGoodsItems");
        GameRequestManager::shareRequestManager()->postPurchaseInfo(purchase);
    }
    void ipaManagerBuyChoosenProductFailed(int) override { ++failures; }
    int failures = 0;
};

orv::Dictionary* purchaseOf(int goodsTag, int count) {
    orv::Dictionary* purchase = orv::Dictionary::create();
    purchase->retain();
    orv::Array* items = orv::Array::create();
    orv::Dictionary* item = orv::Dictionary::create();
    item->setString(std::to_string(goodsTag), "GoodsTag");
    item->setString("2", "FeeType");
    item->setString(std::to_string(count), "BuyCount");
    item->setString("", "RequestVerifyJsonString");
    item->setString("1", "IAPType");
    items->addObject(item);
    purchase->setObject(items, "BuyGoodsItems");
    return purchase;
}

class EndToEndTest : public EmbeddedServerTest {
protected:
    // Registers `who` and waits until it has heard one more reply.
    template <class Make>
    bool ask(RecordingScreen& who, Make make) {
        manager()->setDelegate(&who);
        std::size_t heard = who.finished.size();
        make();
        return runUntil([&] { return who.finished.size() > heard; });
    }
    // What the game controller leaves in the game record after a victory.
    void winTheGame(int score) {
        UserManager* user = UserManager::sharedUserManager();
        long start = static_cast<long>(orv::WallClock::nowSeconds());
        user->gameModelSetGameStart(true);
        user->gameModelSetGameTimeStart(start);
        user->gameModelSetGameGetScore(score);
        user->gameModelSetGameGetCoin(score / 100);
        user->gameModelSetGameMaxCombo(6);
        user->gameModelSetGameMaxMulti(2);
        user->gameModelSetGameEndType(3);
        user->gameModelSetGameEnd(true);
        user->gameModelSetGameTimeEnd(start + 75);
        user->gameModelChangeStarStatus(0, 1);
        int treasure = user->gameModelGetTaskTreasureTag();
        if (treasure > 0)
            user->gameSceneCollectTreasure(user->gameModelGetGameMapTag(),
                                           user->gameModelGetGameLevelTag(), treasure);
    }
    UserManager* user() const { return UserManager::sharedUserManager(); }
};

TEST_F(EndToEndTest, ALoginMakesANewPlayerAndTheSameDeviceGetsItBack) {
    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    EXPECT_TRUE(user()->userModelGetUserLogin());
    EXPECT_TRUE(user()->userModelGetUserIsNew());
    EXPECT_EQ(user()->userModelGetUserCurTaskLevelCount(), -4);
    EXPECT_EQ(user()->userModelGetUserCoin(), 2000);
    EXPECT_EQ(user()->userModelGetNewServerURL(), gameServer.endpointUrl());
    EXPECT_EQ(manager()->currentServerUrl(), gameServer.endpointUrl());
    std::string token = user()->userModelGetUserToken();
    EXPECT_GE(token.size(), 32u);
    std::string account = user()->userModelGetUserAccount();
    EXPECT_GT(GameWorldMapManager::getInstance()->getLevelCount(), 0);
    EXPECT_EQ(desktop()->getPhoneCards().size(), 3u);

    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    EXPECT_EQ(user()->userModelGetUserAccount(), account);
    EXPECT_NE(user()->userModelGetUserToken(), token);

    // Another device is another player.
    auto other = std::make_unique<DesktopPlatformSide>();
    other->setMachineIdentity("a-second-machine");
    PlatformBridge::getInstance()->setSide(std::move(other));
    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    EXPECT_NE(user()->userModelGetUserAccount(), account);
}

TEST_F(EndToEndTest, PurchasesArePaidFromTheWalletTheServerKeeps) {
    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    StoreScreen store;
    ASSERT_TRUE(ask(store, [this] { manager()->postPurchaseInfo(purchaseOf(101, 1)); }));
    EXPECT_EQ(store.finished.back(), (Heard{true, 6, true}));
    EXPECT_EQ(user()->userModelGetUserCoin(), 3000);
    EXPECT_EQ(user()->userModelGetUserDiamond(), 10);

    // Fifty diamonds' worth with ten left: refused, the record stays.
    ASSERT_TRUE(ask(store, [this] { manager()->postPurchaseInfo(purchaseOf(103, 1)); }));
    EXPECT_EQ(store.finished.back(), (Heard{false, 6, true}));
    EXPECT_EQ(user()->userModelGetUserCoin(), 3000);
    EXPECT_EQ(user()->userModelGetUserDiamond(), 10);

    // A diamond pack paid through the carrier: the bridge's receipt is
    // credited by the server.
    DiamondOrder order;
    manager()->setDelegate(&store);
    std::size_t heard = store.finished.size();
    MMStoreBeginPayOrder(0, &order);
    ASSERT_TRUE(runUntil([&] { return store.finished.size() > heard; }));
    EXPECT_EQ(store.finished.back(), (Heard{true, 6, true}));
    EXPECT_EQ(user()->userModelGetUserDiamond(), 30);
    EXPECT_EQ(order.failures, 0);
}

TEST_F(EndToEndTest, AFailureWhileTheServerIsDownIsRetriedOnceItIsBack) {
    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    StoreScreen signIn;
    manager()->setDelegate(&signIn);
    gameServer.stop();
    manager()->requestPlayerLoginSignIn();
    ASSERT_TRUE(runUntil([this] { return errorNotifications() == 1; }));
    EXPECT_TRUE(signIn.finished.empty());
    int coins = user()->userModelGetUserCoin();

    std::string error;
    ASSERT_TRUE(gameServer.start(error)) << error;
    manager()->requestLastRequestAgain();
    ASSERT_TRUE(runUntil([&] { return !signIn.finished.empty(); }));
    EXPECT_EQ(signIn.finished, (std::vector<Heard>{{true, 15, true}}));
    // The first day of the sign-in cycle pays 500 coins.
    EXPECT_EQ(user()->userModelGetUserCoin(), coins + 500);
    EXPECT_EQ(errorNotifications(), 1);
}

TEST_F(EndToEndTest, WonGamesAreAcceptedOnceAndOpenTheNextLevel) {
    ASSERT_TRUE(runQueue({RequestType_UserLogin}));
    // The two tutorial games of a new player, then the first level of the map.
    for (int tutorial : {-4, -3}) {
        ASSERT_EQ(user()->userModelGetUserCurTaskLevelCount(), tutorial);
        ASSERT_TRUE(runQueue({RequestType_CardData}));
        EXPECT_EQ(user()->gameModelGetGameLevelTag(), tutorial);
        winTheGame(900);
        ASSERT_TRUE(runQueue({RequestType_GameResult}));
    }
    EXPECT_EQ(user()->userModelGetUserCurTaskLevelCount(), 1);
    EXPECT_FALSE(user()->userModelGetUserIsNew());
    EXPECT_EQ(user()->userModelGetUserNewUnLockLevelTag(), 1);

    int coins = user()->userModelGetUserCoin();
    user()->gameSceneNewGame(1, 1, 1);
    ASSERT_TRUE(runQueue({RequestType_CardData}));
    EXPECT_GT(user()->gameModelGetGameID(), 0);
    EXPECT_NE(user()->gameModelGetTransactionIDStr(), "Transaction_default");
    ASSERT_NE(user()->gameModelGetBundleModelForBundleIndex(6), nullptr);
    winTheGame(5200);
    ASSERT_TRUE(runQueue({RequestType_GameResult}));
    EXPECT_EQ(user()->userModelGetUserMaxTaskLevelCount(), 2);
    EXPECT_EQ(user()->userModelGetUserNewUnLockLevelTag(), 2);
    EXPECT_GE(user()->userModelGetUserCoin(), coins + 52);
    orv::Dictionary* level = GameWorldMapManager::getInstance()->getLevelInfo(1);
    ASSERT_NE(level, nullptr);
    auto* treasure =
        dynamic_cast<orv::Dictionary*>(level->arrayForKey("LevelTreasureArray")->objectAtIndex(0));
    EXPECT_TRUE(treasure->boolForKey("HaveCollect"));
    // The records hold the statistics the server counted: overall from the
    // user record, the level's from the result's reply.
    auto figures = [](const PlayerStatisticsModel& s) {
        return std::make_tuple(s.gamesPlayed, s.gamesWon, s.bestScore, s.bestCombo);
    };
    const PlayerStatisticsModel& overall = user()->userModelGetUserStatistics();
    EXPECT_EQ(figures(overall), std::make_tuple(3, 3, 5200, 6));
    EXPECT_EQ(std::make_pair(overall.winStreak, overall.bestWinStreak), std::make_pair(3, 3));
    EXPECT_EQ(figures(user()->getLevelStatistics(1)), std::make_tuple(1, 1, 5200, 6));
    EXPECT_EQ(figures(user()->getLevelStatistics(2)), std::make_tuple(0, 0, 0, 0));

    // The same result again (a retry after a lost answer) is answered as the
    // first time and changes nothing.
    StoreScreen again;
    int coinsAfter = user()->userModelGetUserCoin();
    ASSERT_TRUE(
        ask(again, [this] { manager()->postPlayerScores(user()->gameModelGetGameEndData()); }));
    EXPECT_EQ(again.finished.back(), (Heard{true, 3, true}));
    EXPECT_EQ(user()->userModelGetUserCoin(), coinsAfter);
    EXPECT_EQ(figures(user()->getLevelStatistics(1)), std::make_tuple(1, 1, 5200, 6))
        << "the repeated result is not counted again";
}

}  // namespace
