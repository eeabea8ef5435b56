// The request queue and the loading object: the order a queue runs in, how
// each reply reaches the player data, and replies that cannot be applied.

#include <fstream>
#include <map>
#include <sstream>

#include "HelperClass/LoadingObject.h"
#include "NetworkManager/GameRequestModel.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/TreasureModel.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/String.h"
#include "protocol/RequestTestSupport.h"
#include "protocol/WireEncoding.h"

namespace {

// A missing or empty file is reported by name but does not stop the test: the caller goes on with
// an empty string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORV_PROTOCOL_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// Notes what the loader reports and does nothing more. As it never tells the loader to continue
// after a resource list, a queue stays where it is once that list has been delivered.
class RecordingLoader : public LoadingObjectDelegate {
public:
    void loadingObjectEnd(LoadingObject*, bool result) override { ends.push_back(result); }
    void loadingObjectGetNewAssetsEnd(LoadingObject*, orv::Array* list) override {
        ++assetLists;
        resources = list ? static_cast<int>(list->count()) : -1;
    }
    // One entry for each queue that ended, true when it ran through and false when a reply stopped
    // it.
    std::vector<bool> ends;
    int assetLists = 0;
    // -2 means no list was ever delivered, -1 that a null list was, and anything else is the
    // length of the last list.
    int resources = -2;
};

// Runs a real loader against the loopback server. A test shapes the server's behaviour by changing
// the replies map, keyed by the command number as text, and reads the outcome from the recorder
// and the shared player data.
class LoadingObjectTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        replies = {{"0", fixture("login_reply.json")},
                   {"100", fixture("card_data_reply.json")},
                   {"200", fixture("result_reply.json")}};
        // The map is looked up at each request, so a changed reply counts from the next request
        // on. The lookup runs on a server thread without a lock, so change the map only while no
        // request is under way.
        server.setResponder([this](const std::string& text) {
            std::string command = LoopbackServer::commandOf(text);
            auto found = replies.find(command);
            if (found != replies.end())
                return LoopbackServer::Answer{200, found->second};
            // A command without a fixture gets a success that repeats its number and lists one
            // resource. Command 1004, the check for new resources, is answered this way, which is
            // where the expected list length of 1 comes from.
            return LoopbackServer::Answer{
                200, "{\"Result\":true,\"RequestCmd\":" + command +
                         ",\"ClientResources\":[{\"FilePath\":\"http://x/1.zip\"}]}"};
        });
        loader = LoadingObject::createLoadingObject();
        loader->setLoadingObjectDelegate(&recorder);
    }
    void TearDown() override {
        loader.reset();
        RequestTest::TearDown();
    }

    GameRequestModel* queueOf(std::initializer_list<_RequestServerType> types) {
        GameRequestModel* queue = GameRequestModel::createGameRequestModel();
        for (_RequestServerType type : types)
            queue->push(type);
        return queue;
    }
    // Covers the whole life of the server, so after loggedIn() the list starts with the login's
    // "0".
    std::vector<std::string> commandsSent() const {
        std::vector<std::string> commands;
        for (const auto& exchange : server.exchanges())
            commands.push_back(LoopbackServer::commandOf(exchange.text));
        return commands;
    }
    // Runs a queue until it ends or `seconds` pass.
    bool run(std::initializer_list<_RequestServerType> types, double seconds = 10) {
        // The count is taken before the start because an empty queue ends inside
        // startNetworkMission. Comparing with it also lets a test run several queues without
        // clearing the recorder.
        std::size_t ends = recorder.ends.size();
        loader->startNetworkMission(queueOf(types));
        bool ended = runUntil([&] { return recorder.ends.size() > ends; }, seconds);
        settle();
        return ended;
    }
    // The state after a login: the user record, the map and the catalogue.
    void loggedIn() {
        // A failed assertion here leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(run({RequestType_UserLogin}));
        // Forgets the login's own end, so that a test sees just the ends of the queues it starts
        // itself.
        recorder.ends.clear();
    }
    UserManager* user() const { return UserManager::sharedUserManager(); }

    std::map<std::string, std::string> replies;
    RecordingLoader recorder;
    orv::RefPtr<LoadingObject> loader;
};

using GameRequestModelTest = ProtocolTest;

// Also fixes what popping an empty queue does: it raises the assertion and returns
// RequestType_None.
TEST_F(GameRequestModelTest, TheFirstTypePushedIsTheFirstPopped) {
    GameRequestModel* queue = GameRequestModel::createGameRequestModel();
    EXPECT_TRUE(queue->isEnd());
    queue->push(RequestType_GameResult);
    queue->push(RequestType_RestartGame);
    queue->push(RequestType_CardData);
    EXPECT_EQ(queue->count(), 3);
    EXPECT_EQ(queue->pop(), RequestType_GameResult);
    EXPECT_EQ(queue->pop(), RequestType_RestartGame);
    EXPECT_EQ(queue->pop(), RequestType_CardData);
    EXPECT_TRUE(queue->isEnd());
    expectAssertion("请求队列已经空了");
    EXPECT_EQ(queue->pop(), RequestType_None);
}

TEST_F(LoadingObjectTest, AnEmptyQueueEndsAtOnceWithoutARequest) {
    loader->startNetworkMission(queueOf({}));
    // Checked before settle() to show that the end is reported from within the call, not on a
    // later frame.
    EXPECT_EQ(recorder.ends, std::vector<bool>{true});
    settle();
    EXPECT_EQ(server.exchangeCount(), 0u);

    expectAssertion("空的请求队列model");
    loader->startNetworkMission(nullptr);
    // The count is still 1, from the empty queue: a null queue raises the assertion and reports no
    // end.
    EXPECT_EQ(recorder.ends.size(), 1u);
}

TEST_F(LoadingObjectTest, ALoginReplyFillsTheUserRecordMapCatalogueSignInAndPhoneCards) {
    ASSERT_TRUE(run({RequestType_UserLogin}));
    EXPECT_EQ(recorder.ends, std::vector<bool>{true});
    EXPECT_TRUE(user()->userModelGetUserLogin());
    EXPECT_EQ(user()->userModelGetUserToken(), "tok-login-0001");
    EXPECT_EQ(user()->userModelGetUserCoin(), 1500);
    EXPECT_EQ(GameWorldMapManager::getInstance()->getChapterNum(), 1);
    EXPECT_EQ(GameWorldMapManager::getInstance()->getLevelCount(), 2);
    EXPECT_EQ(SystemGoodsMananger::getInstance()->getGoodsCount(3), 1);
    EXPECT_TRUE(user()->userModelGetUserIsFirstLoginToday());
    ASSERT_EQ(user()->userModelGetUserLoginSignItemArray()->count(), 2u);

    // The index is the card's place in the delivery, counted from 1, and not its number: card 3
    // comes as 2 of 2.
    const auto& cards = desktop()->getPhoneCards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].card, 1);
    EXPECT_EQ(cards[0].available, 1);
    EXPECT_EQ(cards[0].index, 1);
    EXPECT_EQ(cards[0].count, 2);
    EXPECT_EQ(cards[1].card, 3);
    EXPECT_EQ(cards[1].available, 0);
    EXPECT_EQ(cards[1].index, 2);
    EXPECT_EQ(cards[1].count, 2);
}

TEST_F(LoadingObjectTest, AFailedLoginReplyWithUserDataIsStillApplied) {
    std::string failed = replies["0"];
    // The 14 characters are the length of "Result": true with its quotes and one space. The
    // fixture has to keep that spelling, or find() gives npos and replace() throws.
    failed.replace(failed.find("\"Result\": true"), 14, "\"Result\": false");
    replies["0"] = failed;
    ASSERT_TRUE(run({RequestType_UserLogin}));
    EXPECT_EQ(recorder.ends, std::vector<bool>{true});
    EXPECT_TRUE(user()->userModelGetUserLogin());
}

TEST_F(LoadingObjectTest, ALoginReplyWithoutUserDataChangesNothingAndStopsTheQueue) {
    // The counterpart of the test above: for a login the user data decides and not the Result
    // flag. This reply claims success but has no user data, so its map and phone cards are not
    // applied either.
    replies["0"] = "{\"Result\":true,\"RequestCmd\":0,\"MapArray\":[],\"phoneCards\":{}}";
    UserModel* before = user()->getUserModel();
    ASSERT_TRUE(run({RequestType_UserLogin, RequestType_CheckNewResources}));
    EXPECT_EQ(recorder.ends, std::vector<bool>{false});
    // Compares pointers: the record must be the same object, not a new one with equal values.
    EXPECT_EQ(user()->getUserModel(), before);
    EXPECT_FALSE(user()->userModelGetUserLogin());
    EXPECT_TRUE(desktop()->getPhoneCards().empty());
    EXPECT_EQ(commandsSent(), std::vector<std::string>{"0"});

    // The retry offered to the player lands here again and the queue goes on.
    replies["0"] = fixture("login_reply.json");
    // The loader still has the rest of its queue, so once the repeated login is applied it goes on
    // to 1004 without a new startNetworkMission.
    GameRequestManager::shareRequestManager()->requestLastRequestAgain();
    ASSERT_TRUE(runUntil([this] { return recorder.assetLists == 1; }));
    EXPECT_TRUE(user()->userModelGetUserLogin());
    EXPECT_EQ(commandsSent(), (std::vector<std::string>{"0", "0", "1004"}));
}

TEST_F(LoadingObjectTest, ACardDataReplyFillsTheGameRecord) {
    loggedIn();
    // Map 1, level 2, treasure 1: these go out below as mainChapter, subChapter and BonusTag.
    user()->gameSceneNewGame(1, 2, 1);
    ASSERT_TRUE(run({RequestType_CardData}));
    EXPECT_EQ(recorder.ends, std::vector<bool>{true});
    std::string sent = server.lastExchange().text;
    // The whole text is compared, so the order of the keys and the numbers written as strings are
    // part of what is checked.
    EXPECT_EQ(sent, wire::envelope("100", "tok-login-0001",
                                   wire::object({{"UsedProps", "0"},
                                                 {"mainChapter", "1"},
                                                 {"subChapter", "2"},
                                                 {"BonusTag", "1"}})));
    EXPECT_EQ(user()->gameModelGetGameID(), 5012);
    EXPECT_EQ(user()->gameModelGetGameCardsID(), 77);
    EXPECT_EQ(user()->gameModelGetGameTaskTime(), 120);
    EXPECT_EQ(user()->gameModelGetTransactionIDStr(), "TX-20240611-000123456789");
    EXPECT_EQ(user()->gameModelGetRewardSilver(), 300);
    EXPECT_TRUE(user()->gamemodelGetLevelMonsterIsAppear());
    ASSERT_NE(user()->gameModelGetFlopModel(), nullptr);
    // Bundles are counted from 0, so 6 is the last of the seven a level must have.
    ASSERT_NE(user()->gameModelGetBundleModelForBundleIndex(6), nullptr);
    EXPECT_EQ(user()->gameModelGetBundleModelForBundleIndex(6)->getBundleCoin(), 70);
    ASSERT_NE(user()->gameModelGetEnvironmentModel(), nullptr);
    ASSERT_NE(user()->gameModelGetTaskWinBonusModel(), nullptr);
}

TEST_F(LoadingObjectTest, ACardDataReplyThatFailedOrLacksLevelDataChangesNothing) {
    loggedIn();
    const std::string good = replies["100"];
    std::string failed = good;
    failed.replace(failed.find("\"Result\": true"), 14, "\"Result\": false");
    // Six bundles where a level has seven.
    std::string sixBundles = good;
    std::size_t seventh = sixBundles.find(",\n        {\"CoinCount\": \"70\"");
    ASSERT_NE(seventh, std::string::npos);
    // Cuts from the comma before the seventh bundle through its closing brace, which leaves the
    // array valid JSON. The reply is thus turned down for its bundle count and not for its syntax.
    sixBundles.erase(seventh, sixBundles.find('}', seventh) + 1 - seventh);
    for (const std::string& body :
         {failed, std::string("{\"Result\":true,\"RequestCmd\":100}"),
          std::string("{\"Result\":true,\"RequestCmd\":100,\"playerTasks\":{\"TaskID\":\"9\"}}"),
          sixBundles}) {
        replies["100"] = body;
        // Each body meets a fresh record, whose game ID is -1 and whose models are null, so a
        // value applied from any of them would show.
        user()->gameSceneNewGame(1, 2, 1);
        GameModel* before = user()->getGameModel();
        recorder.ends.clear();
        // The second request is there to show that the queue stops: had it been sent, assetLists
        // would no longer be 0.
        ASSERT_TRUE(run({RequestType_CardData, RequestType_CheckNewResources})) << body;
        EXPECT_EQ(recorder.ends, std::vector<bool>{false}) << body;
        EXPECT_EQ(user()->getGameModel(), before);
        EXPECT_EQ(user()->gameModelGetGameID(), -1) << body;
        EXPECT_EQ(user()->gameModelGetFlopModel(), nullptr) << body;
        EXPECT_EQ(user()->getGameModel()->getBundleModelArray(), nullptr) << body;
        EXPECT_EQ(recorder.assetLists, 0);
    }
}

TEST_F(LoadingObjectTest, ANewPlayersCardRequestCarriesTheCurrentLevelTwice) {
    loggedIn();
    user()->userModelSetUserCurTaskLevelCount(-3);
    // No game has been set up in this test. For a new player the request takes the level from the
    // user record, -3, and sends it as both subChapter and BonusTag, while the game record ends up
    // with treasure 0.
    user()->userModelSetUserIsNew(true);
    ASSERT_TRUE(run({RequestType_CardData}));
    EXPECT_EQ(server.lastExchange().text, wire::envelope("100", "tok-login-0001",
                                                         wire::object({{"UsedProps", "0"},
                                                                       {"mainChapter", "1"},
                                                                       {"subChapter", "-3"},
                                                                       {"BonusTag", "-3"}})));
    EXPECT_EQ(user()->gameModelGetGameMapTag(), 1);
    EXPECT_EQ(user()->gameModelGetGameLevelTag(), -3);
    EXPECT_EQ(user()->gameModelGetTaskTreasureTag(), 0);
}

TEST_F(LoadingObjectTest, AQueueOfResultRestartAndCardDataRunsInThatOrder) {
    loggedIn();
    user()->gameSceneNewGame(1, 1, 2);
    user()->gameModelSetGameGetScore(4321);
    user()->gameSceneCollectTreasure(1, 1, 2);
    recorder.ends.clear();

    // The order matters: the restart replaces the game record and its score goes back to 0, so a
    // result sent after it would lose the 4321.
    loader->startNetworkMission(
        queueOf({RequestType_GameResult, RequestType_RestartGame, RequestType_CardData}));
    ASSERT_TRUE(runUntil([this] { return !recorder.ends.empty(); }));
    settle();
    EXPECT_EQ(recorder.ends, std::vector<bool>{true});
    // The restart is done locally and sends nothing, so three queued types add only two commands
    // to the login's.
    EXPECT_EQ(commandsSent(), (std::vector<std::string>{"0", "200", "100"}));
    // The result went out with the score of the game that ended.
    EXPECT_NE(server.exchanges()[1].text.find("\\\"TotalScore\\\" : \\\"4321\\\""),
              std::string::npos);
    // The result reply: the collected treasure is on the map and the new user
    // record replaced the old one.
    orv::Dictionary* level = GameWorldMapManager::getInstance()->getLevelInfo(1);
    ASSERT_NE(level, nullptr);
    // Treasures are numbered from 1 and the array from 0: index 1 is treasure 2, the one collected
    // above.
    auto* second =
        dynamic_cast<orv::Dictionary*>(level->arrayForKey("LevelTreasureArray")->objectAtIndex(1));
    EXPECT_TRUE(second->boolForKey("HaveCollect"));
    // The login gave 1500 coins; 1800 can only come from the result's reply.
    EXPECT_EQ(user()->userModelGetUserCoin(), 1800);
    EXPECT_TRUE(user()->userModelGetUserLogin());
    // The restart made a fresh record for the same level; the card data
    // filled it.
    EXPECT_EQ(user()->gameModelGetGameGetScore(), 0);
    EXPECT_EQ(user()->gameModelGetGameLevelTag(), 1);
    EXPECT_EQ(user()->gameModelGetTaskTreasureTag(), 2);
    EXPECT_EQ(user()->gameModelGetGameID(), 5012);
}

TEST_F(LoadingObjectTest, AFailedResultAppliesNothingAndTheQueueGoesOn) {
    loggedIn();
    user()->gameSceneNewGame(1, 1, 1);
    user()->gameSceneCollectTreasure(1, 1, 1);
    // The reply carries a coin count of 1 although it failed. Unlike a failed login, a failed
    // result must not have its user data applied, so the coins stay at 1500.
    replies["200"] = "{\"Result\":false,\"RequestCmd\":200,\"userBaseInfo\":{\"UserCoin\":\"1\"}}";
    recorder.ends.clear();
    loader->startNetworkMission(queueOf({RequestType_GameResult, RequestType_CheckNewResources}));
    // Waits for the resource list and not for an end: the recorder does not continue the queue, so
    // no end is reported. The list arriving at all shows that the failed result did not stop the
    // queue.
    ASSERT_TRUE(runUntil([this] { return recorder.assetLists == 1; }));
    settle();
    EXPECT_TRUE(recorder.ends.empty());
    EXPECT_EQ(user()->userModelGetUserCoin(), 1500);
    auto* first = dynamic_cast<orv::Dictionary*>(GameWorldMapManager::getInstance()
                                                     ->getLevelInfo(1)
                                                     ->arrayForKey("LevelTreasureArray")
                                                     ->objectAtIndex(0));
    EXPECT_FALSE(first->boolForKey("HaveCollect"));
}

TEST_F(LoadingObjectTest, TheNewResourceListWaitsForTheDelegate) {
    loader->startNetworkMission(queueOf({RequestType_CheckNewResources, RequestType_UserLogin}));
    ASSERT_TRUE(runUntil([this] { return recorder.assetLists == 1; }));
    settle();
    EXPECT_EQ(recorder.resources, 1);
    EXPECT_TRUE(recorder.ends.empty());
    // The login is still waiting in the queue.
    EXPECT_EQ(loader->getGameRequestModel()->count(), 1);
    EXPECT_EQ(commandsSent(), std::vector<std::string>{"1004"});

    // Without a delegate the queue goes on to the login.
    loader->setLoadingObjectDelegate(nullptr);
    loader->startNetworkMission(queueOf({RequestType_CheckNewResources, RequestType_UserLogin}));
    // Three in all: the 1004 from the first queue, then 1004 and the login from the second.
    ASSERT_TRUE(runUntil([this] { return server.exchangeCount() == 3; }));
    settle();
    EXPECT_TRUE(user()->userModelGetUserLogin());
}

TEST_F(LoadingObjectTest, GoingAwayClearsTheManagersDelegateOnlyWhenItIsTheLoader) {
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    loader->startNetworkMission(queueOf({RequestType_CheckNewResources}));
    EXPECT_EQ(requests->getDelegate(), loader.get());
    loader.reset();
    // The pool still holds a reference from createLoadingObject, so the loader is destroyed only
    // when the pool is cleared.
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(requests->getDelegate(), nullptr);
    settle();

    orv::RefPtr<LoadingObject> other = LoadingObject::createLoadingObject();
    other->startNetworkMission(queueOf({RequestType_RestartGame}));
    // Something else takes over as delegate while the loader is alive; the loader's end must not
    // clear what is no longer its own.
    requests->setDelegate(&screen);
    other.reset();
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(requests->getDelegate(), &screen);
}

}  // namespace
