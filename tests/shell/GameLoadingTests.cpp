// The game loading scene's rules: the request queue a record asks for, the
// props charged again on a restart, and where the player goes afterwards.

#include "EmbeddedGameServer.h"
#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/LoadingObject.h"
#include "NetworkManager/GameRequestModel.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/Scene.h"
#include "shell/ShellTestSupport.h"

namespace {

// Sets up a game record and the player's means by hand, then checks which requests the game
// loading scene queues, which props it charges again and where the player ends up. All of this
// state lives in the shared UserManager, so each test sets the values it depends on before it
// calls the layer. The queue and the props rules are called directly as static methods. The tests
// on props and energy log in first, and set their own values only after that.
class GameLoadingTest : public ShellTest {
protected:
    static UserManager* user() { return UserManager::sharedUserManager(); }
    // Popping empties the queue, so each call builds a new one. Building it also sets or leaves
    // the restart mark in UserManager, which the queue test checks afterwards.
    static std::vector<int> queueOrder() {
        GameRequestModel* queue = GameLoadingLayer::buildRequestQueue();
        std::vector<int> order;
        while (!queue->isEnd())
            order.push_back(queue->pop());
        return order;
    }
    // Logs in against the real game server, so the props catalogue is the
    // server's own.
    void logIn() {
        std::string error;
        server = std::make_unique<EmbeddedGameServer>(
            EmbeddedGameServer::Options{folder.path() + "server", 0, false});
        ASSERT_TRUE(server->start(error)) << error;
        // The address must be set before the loader starts, or the login would go elsewhere.
        useServerUrl(server->endpointUrl());
        // The reference keeps the loader alive while the reply is awaited.
        orv::RefPtr<LoadingObject> loader(LoadingObject::createLoadingObject());
        GameRequestModel* queue = GameRequestModel::createGameRequestModel();
        queue->push(RequestType_UserLogin);
        loader->startNetworkMission(queue);
        ASSERT_TRUE(awaitReply([] { return user()->userModelGetUserLogin(); }));
    }
    std::unique_ptr<EmbeddedGameServer> server;
};

}  // namespace

TEST_F(GameLoadingTest, TheRecordDecidesTheQueue) {
    // An ended game asks for 3 first. A restart then adds 5 and the same 2 that a game from the
    // map starts with, which gives 3, 5, 2. A game started but neither ended nor restarted asks
    // for nothing.
    struct Case {
        bool started, restarted, ended;
        std::vector<int> queue;
        bool restartMark;
    } cases[] = {
        {false, false, false, {2}, false},    // from the map
        {true, true, true, {3, 5, 2}, true},  // a restart
        {true, false, true, {3}, false},      // a finished game, back to the map
        {true, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.started << c.restarted << c.ended);
        // Cleared for each row, since the mark left by the restart row would otherwise still be
        // set in the row after it.
        user()->setIsGameRestart(false);
        user()->gameModelSetGameStart(c.started);
        user()->gameModelSetGameRestart(c.restarted);
        user()->gameModelSetGameEnd(c.ended);
        EXPECT_EQ(queueOrder(), c.queue);
        EXPECT_EQ(user()->getIsGameRestart(), c.restartMark);
    }
}

TEST_F(GameLoadingTest, RestartChargesTheLastPropsWhileTheCoinsLast) {
    logIn();
    const int kinds = user()->userModelGetUserPropsTotalKindCount();
    // Two kinds are paid for and a third has to be left over, so the catalogue needs at least
    // three.
    ASSERT_GE(kinds, 3);
    int all = 0, firstTwo = 0, cost = 0;
    for (int kind = 0; kind < 3; ++kind) {
        PropsModel* props = user()->userModelGetUserPropsModel(kind);
        // Each kind's info is merged in with a bitwise or, so one number stands for a set of
        // kinds.
        all |= props->getPropsInfo();
        if (kind < 2) {
            firstTwo |= props->getPropsInfo();
            cost += props->getPropsCoinCount();
        }
    }
    user()->getUserModel()->setUserLastUseProps(all);
    // Enough for the first two kinds only.
    user()->userModelSetUserCoin(cost);
    // With prices of 10, 20 and 30, for example, the player holds 30 coins: the first two kinds
    // use them up and the third finds none left. It is then left out of the chosen props, and the
    // coins do not go below 0.
    GameLoadingLayer::rechargeLastUsedProps();
    EXPECT_EQ(user()->getUserChooseProps(), firstTwo);
    EXPECT_EQ(user()->userModelGetUserCoin(), 0);
}

TEST_F(GameLoadingTest, WithoutEnergyTheReplayEndsOnTheMapMarked) {
    logIn();
    // Both the energy and the extra energy have to be 0, so that neither can pay for the replay.
    user()->userModelSetUserEnergy(0);
    user()->userModelSetUserExtraEnergyCount(0);
    user()->getUserModel()->setUserIsNew(false);
    user()->getUserModel()->setUserNewUnLockLevelTag(0);
    user()->gameModelSetGameStart(true);
    user()->gameModelSetGameRestart(true);
    user()->gameModelSetGameEnd(false);
    user()->setSceneExchangeLoadingSpriteIsAppear(true);
    orv::Scene* scene = GameLoadingLayer::scene();
    auto* layer = static_cast<GameLoadingLayer*>(scene->getChildren().front());
    runScene(scene);
    // Called by hand in place of waiting for the requests; this is the point where the layer
    // decides where to go.
    layer->loadingSpriteNetworkRequestEnd();
    EXPECT_TRUE(user()->getIsBackMapSceneNoEnergy());
    EXPECT_FALSE(user()->getIsGameRestart());
    // The change of scene takes one more frame. The old scene may be gone after it, so its pointer
    // is only compared and not used.
    director()->mainLoop(0);
    EXPECT_NE(director()->getRunningScene(), scene) << "the player goes to the map";
}
