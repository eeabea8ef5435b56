// The request flow of GameRequestManager against a stand-in server: which
// requests may go out, whom the manager tells, how replies are routed, what an
// HTTP failure or a malformed reply does, the retry and the endpoint.

#include <functional>
#include <tuple>

#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/String.h"
#include "orv/net/HttpClient.h"
#include "protocol/RequestTestSupport.h"
#include "protocol/WireEncoding.h"

namespace {

using Heard = RecordingScreen::Heard;

// `type` is what both the manager and the screen must report for the request, and `name` labels a
// failure. `make` takes the manager as an argument, so the table does not depend on one instance.
struct NamedRequest {
    const char* name;
    _RequestServerType type;
    std::function<void(GameRequestManager*)> make;
};

// Every request that needs a logged-in player.
std::vector<NamedRequest> requestsNeedingLogin() {
    // The dictionaries are created inside the lambdas, so each call gets a new one and the table
    // itself holds no engine object.
    return {
        {"card data", RequestType_CardData, [](auto* m) { m->requestCardData(0, 1, 2, 1); }},
        {"result", RequestType_GameResult,
         [](auto* m) { m->postPlayerScores(orv::Dictionary::create()); }},
        {"level ranking", RequestType_LevelFriendRank,
         [](auto* m) { m->requestLevelFriendRankInfo(orv::Dictionary::create()); }},
        {"ranking", RequestType_UserRank, [](auto* m) { m->requestUserRankInfo(200, 200); }},
        {"genie skill", RequestType_ImmortalSkill, [](auto* m) { m->requestUserImmortalSkill(); }},
        {"friend application", RequestType_FriendApplication,
         [](auto* m) { m->requestAddFriendApplication("hello"); }},
        {"application list", RequestType_FriendApplicationList,
         [](auto* m) { m->requestCheckApplicationFriendsList(); }},
        {"answer application", RequestType_DealWithFriendApplication,
         [](auto* m) { m->requestDealWithFriendApplication(1, "9"); }},
        {"usage event", RequestType_UsageEvent, [](auto* m) { m->requestForBIAction(2005); }},
        {"sign-in", RequestType_LoginSignIn, [](auto* m) { m->requestPlayerLoginSignIn(); }},
    };
}

using RequestFlowTest = RequestTest;

TEST_F(RequestFlowTest, BeforeLoginARequestIsRefusedToItsScreenAndNothingIsSent) {
    for (const NamedRequest& request : requestsNeedingLogin()) {
        screen.finished.clear();
        request.make(manager());
        // The type is recorded even for a refused request, so it tells what was asked for last and
        // not what was sent last.
        EXPECT_EQ(manager()->getCurRequestType(), request.type) << request.name;
        // The three values are the success, the request type and whether a reply came along. A
        // refusal has no reply, hence the last false.
        EXPECT_EQ(screen.finished, (std::vector<Heard>{{false, request.type, false}}))
            << request.name;
    }
    settle();
    EXPECT_EQ(server.exchangeCount(), 0u);
    EXPECT_TRUE(screen.begun.empty());
}

TEST_F(RequestFlowTest, WithTheNetworkDownNobodyIsToldAndNothingIsSent) {
    desktop()->setNetworkOpen(false);
    // Run once without a login and once with one. Before login these requests would normally be
    // refused to the screen, so the silence shows that the network is checked before the login.
    for (const NamedRequest& request : requestsNeedingLogin())
        request.make(manager());
    logIn();
    for (const NamedRequest& request : requestsNeedingLogin())
        request.make(manager());
    manager()->requestCheckNewResources();
    settle();
    EXPECT_TRUE(screen.finished.empty());
    EXPECT_TRUE(screen.begun.empty());
    EXPECT_EQ(server.exchangeCount(), 0u);
    // Being offline does not raise the error notification that a failed exchange does.
    EXPECT_EQ(errorNotifications(), 0);
}

TEST_F(RequestFlowTest, LoginResourcesResetsAndSkippedVideosGoOutWithoutLogin) {
    manager()->userLogin();
    manager()->requestCheckNewResources();
    manager()->resetUserData(1);
    manager()->resetUserData(2);
    manager()->postSkipVideo(1.0f);
    ASSERT_TRUE(settle());
    // The screen hears the manager's request types, while the server sees command numbers. The two
    // number the same requests differently: type 13 is command 1004.
    EXPECT_EQ(screen.begun, (std::vector<int>{1, 13, 17, 18, 19}));
    std::vector<std::string> commands;
    for (const auto& exchange : server.exchanges())
        commands.push_back(LoopbackServer::commandOf(exchange.text));
    EXPECT_EQ(commands, (std::vector<std::string>{"0", "1004", "1001", "1002", "1003"}));
}

TEST_F(RequestFlowTest, ALoggedInUserWithoutATokenSendsNothingAndTellsNobody) {
    // Logged in but with an empty token is a case of its own: a player who is not logged in gets a
    // refusal on the screen, here there is only a log line.
    logIn("");
    manager()->requestCardData(0, 1, 2, 1);
    manager()->requestPlayerLoginSignIn();
    settle();
    EXPECT_TRUE(screen.finished.empty());
    EXPECT_TRUE(screen.begun.empty());
    EXPECT_EQ(server.exchangeCount(), 0u);
    EXPECT_TRUE(logContains("you must login first"));
    // A request that sends the device address instead still goes out.
    manager()->requestForBIAction(2001);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.exchangeCount(), 1u);
}

TEST_F(RequestFlowTest, RepliesAreRoutedByTheirOwnCommand) {
    struct Case {
        int command;
        int type;  // 0: nobody is told
    };
    // The last four rows tell nobody: 1003 and 2016 answer the skipped video and the offline
    // report, whose senders expect no callback, and 9999 and -1 belong to no request.
    const Case cases[] = {{0, 1},     {100, 2},   {200, 3},  {110, 6},  {400, 7},   {410, 8},
                          {510, 9},   {303, 10},  {301, 11}, {302, 12}, {1004, 13}, {600, 15},
                          {1001, 17}, {1002, 18}, {1003, 0}, {2016, 0}, {9999, 0},  {-1, 0}};
    for (const Case& c : cases) {
        screen.finished.clear();
        server.answerWith(200, "{\"Result\":true,\"RequestCmd\":" + std::to_string(c.command) +
                                   ",\"Extra\":\"x\"}");
        // Always the same request: only the reply's command decides.
        manager()->requestCheckNewResources();
        ASSERT_TRUE(settle()) << c.command;
        if (c.type == 0) {
            EXPECT_TRUE(screen.finished.empty()) << c.command;
            continue;
        }
        // Must be an ASSERT, because the next line dereferences the reply.
        ASSERT_EQ(screen.finished, (std::vector<Heard>{{true, c.type, true}})) << c.command;
        EXPECT_EQ(screen.lastReply->stringForKey("Extra"), "x");
    }
    // A reply with an unknown command is dropped without counting as a failed exchange.
    EXPECT_EQ(errorNotifications(), 0);
}

TEST_F(RequestFlowTest, ResultIsReadAsABooleanText) {
    struct Case {
        const char* result;
        bool success;
    };
    // Booleans, numbers and strings are all accepted, but a text is not true just because it is
    // not empty: "0" and "false" read as failures.
    for (Case c : {Case{"true", true}, Case{"false", false}, Case{"\"1\"", true},
                   Case{"\"0\"", false}, Case{"\"false\"", false}, Case{"1", true}}) {
        screen.finished.clear();
        server.answerWith(200, std::string("{\"Result\":") + c.result + ",\"RequestCmd\":1004}");
        manager()->requestCheckNewResources();
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen.finished, (std::vector<Heard>{{c.success, 13, true}})) << c.result;
    }
    // Without "Result" the reply reads as a failure.
    screen.finished.clear();
    // The command is a string here and a number above; both lead to type 13.
    server.answerWith(200, "{\"RequestCmd\":\"1004\"}");
    manager()->requestCheckNewResources();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen.finished, (std::vector<Heard>{{false, 13, true}}));
}

TEST_F(RequestFlowTest, TheLevelRankingReplyIsKeptForTheMapAsACopy) {
    logIn();
    // The numbers come as strings. Level "3" selects the record that the statistics are written
    // to, which is read back at the end.
    server.answerWith(200,
                      "{\"Result\":true,\"RequestCmd\":400,\"MaxTotalScore\":\"5400\","
                      "\"friends\":[{\"Name\":\"A\"}],\"LevelStatistics\":{\"Level\":\"3\","
                      "\"GamesPlayed\":\"4\",\"GamesWon\":\"1\",\"BestScore\":\"5400\","
                      "\"BestCombo\":\"11\"}}");
    manager()->requestLevelFriendRankInfo(orv::Dictionary::create());
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen.finished, (std::vector<Heard>{{true, 7, true}}));
    orv::Dictionary* kept = GameWorldMapManager::getInstance()->getLevelFriendRankInfo();
    ASSERT_NE(kept, nullptr);
    // The map gets a dictionary of its own, so changing the members of one does not alter the
    // other.
    EXPECT_NE(kept, screen.lastReply.get());
    EXPECT_EQ(kept->allKeys(), screen.lastReply->allKeys());
    EXPECT_EQ(kept->stringForKey("MaxTotalScore"), "5400");
    // These are pointers, so equality means the copy is shallow: both dictionaries share the same
    // friends array, and a change to it shows in both.
    EXPECT_EQ(kept->arrayForKey("friends"), screen.lastReply->arrayForKey("friends"));
    // The level's statistics go into the records.
    PlayerStatisticsModel level = UserManager::sharedUserManager()->getLevelStatistics(3);
    EXPECT_EQ(std::make_tuple(level.gamesPlayed, level.gamesWon, level.bestScore, level.bestCombo),
              std::make_tuple(4, 1, 5400, 11));
}

TEST_F(RequestFlowTest, TheOfflineLoginReportFollowsALoginReplyAndItsAnswerClearsTheCount) {
    // The count must be there before the login reply arrives, because that reply is what triggers
    // the report.
    GameSettings::setInteger(settings_keys::kUserLoginNoNet, 2);
    logIn();
    manager()->userLogin();
    // The second exchange starts only once the first has been answered, so waiting for the count
    // of two covers the gap between them.
    ASSERT_TRUE(runUntil([this] { return server.exchangeCount() >= 2; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.exchangeCount(), 2u);
    // Only the login reply is heard. The report is announced as begun with type 16, but its answer
    // stays silent.
    EXPECT_EQ(screen.finished, (std::vector<Heard>{{true, 1, true}}));
    EXPECT_EQ(screen.begun, (std::vector<int>{1, 16}));
    std::string report = wire::envelope(
        "2016", "", wire::object({{"DeviceMacID", getDeviceMacAddress()}, {"LoginCount", "2"}}));
    EXPECT_EQ(server.exchanges()[1].text, report);
    // The default answer reports success, and it is this answer that resets the count from 2 to 0.
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 0);

    // With no offline login on record a login reply sends nothing more.
    manager()->userLogin();
    ASSERT_TRUE(settle());
    // Two exchanges from before plus this one login make 3; another report would make it 4.
    EXPECT_EQ(server.exchangeCount(), 3u);
}

TEST_F(RequestFlowTest, ARestartSendsNothingAndSucceedsAtOnce) {
    manager()->restartGameRequest();
    EXPECT_EQ(manager()->getCurRequestType(), RequestType_RestartGame);
    // Success is reported within the call itself and without a reply, hence the final false. No
    // login was needed.
    EXPECT_EQ(screen.finished, (std::vector<Heard>{{true, 5, false}}));
    settle();
    EXPECT_EQ(server.exchangeCount(), 0u);
}

TEST_F(RequestFlowTest, RepliesThatAreNotJsonObjectsCountAsFailedExchanges) {
    // Besides broken text this covers valid JSON that is not an object, and an object without a
    // command, which cannot be routed.
    for (const char* body : {"<html>busy</html>", "[1,2]", "42", "\"text\"", "",
                             "{\"Result\":", "{\"Result\":true}", "null"}) {
        server.answerWith(200, body);
        manager()->requestCheckNewResources();
        ASSERT_TRUE(settle()) << body;
    }
    EXPECT_TRUE(screen.finished.empty());
    // One notification for each of the eight bodies; the number has to follow the list.
    EXPECT_EQ(errorNotifications(), 8);
}

TEST_F(RequestFlowTest, AnHttpFailureNotifiesAndTheRetrySendsTheSameBody) {
    // The body would be a valid success, so the failure can only come from the HTTP status.
    server.answerWith(503, "{\"Result\":true,\"RequestCmd\":1004}");
    manager()->requestCheckNewResources();
    ASSERT_TRUE(settle());
    EXPECT_EQ(errorNotifications(), 1);
    EXPECT_TRUE(screen.finished.empty());

    // Another screen's request comes in between; the retry is still of the
    // request that failed.
    manager()->requestCardData(0, 1, 1, 1);
    EXPECT_EQ(manager()->getCurRequestType(), RequestType_CardData);
    server.answerWith(200, "{\"Result\":true,\"RequestCmd\":1004}");
    screen.finished.clear();
    screen.begun.clear();
    manager()->requestLastRequestAgain();
    EXPECT_EQ(manager()->getCurRequestType(), RequestType_CheckNewResources);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.exchangeCount(), 2u);
    // Compares the enciphered bodies, so the retry must repeat the message as it was sent and not
    // build a new one.
    EXPECT_EQ(server.exchanges()[1].body, server.exchanges()[0].body);
    EXPECT_EQ(screen.begun, (std::vector<int>{13}));
    EXPECT_EQ(screen.finished, (std::vector<Heard>{{true, 13, true}}));
}

TEST_F(RequestFlowTest, AnUnreachableServerNotifiesLikeAnyHttpFailure) {
    useServerUrl("http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx");
    manager()->requestCheckNewResources();
    // No exchange can be counted here since the test's server is not contacted, so the wait is for
    // the notification itself.
    ASSERT_TRUE(runUntil([this] { return errorNotifications() == 1; }));
    EXPECT_TRUE(screen.finished.empty());
    EXPECT_EQ(screen.begun, (std::vector<int>{13}));
}

TEST_F(RequestFlowTest, TheEndpointIsTheDeploymentSettingUntilTheUserRecordNamesOne) {
    // Has a port of its own, so the exchange counts of the two servers show which of them the
    // request reached.
    LoopbackServer named;
    ASSERT_TRUE(named.isListening());
    EXPECT_EQ(manager()->currentServerUrl(), server.url());

    // A record that names a server but is not logged in changes nothing.
    UserManager::sharedUserManager()->userModelSetNewServerURL(named.url());
    EXPECT_EQ(manager()->currentServerUrl(), server.url());

    // Logging in with an address in the record is what makes the manager switch to it; the same
    // address was ignored above while nobody was logged in.
    logIn("T0K3N-7f3a", named.url());
    manager()->requestPlayerLoginSignIn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.exchangeCount(), 0u);
    ASSERT_EQ(named.exchangeCount(), 1u);
    EXPECT_EQ(named.lastExchange().method, "POST");
    EXPECT_EQ(named.lastExchange().path, LoopbackServer::kEndpoint);

    // A URL the game cannot use is not followed.
    for (const char* bad : {"", "ftp://example.com/x", "not a url", "http://"}) {
        logIn("T0K3N-7f3a", bad);
        EXPECT_EQ(manager()->currentServerUrl(), server.url()) << bad;
    }
}

TEST_F(RequestFlowTest, TheScreenRegisteredWhenTheReplyArrivesHearsIt) {
    RecordingScreen later;
    manager()->requestCheckNewResources();
    // The swap falls between sending and reply: the first screen has already heard the beginning,
    // so only the outcome goes to the new one.
    manager()->setDelegate(&later);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen.begun, (std::vector<int>{13}));
    EXPECT_TRUE(screen.finished.empty());
    EXPECT_EQ(later.finished, (std::vector<Heard>{{true, 13, true}}));
    // `later` is destroyed at the end of this test, so the manager must not keep pointing to it.
    manager()->setDelegate(nullptr);
}

TEST_F(RequestFlowTest, AnswersForAManagerThatWasDroppedAreIgnored) {
    manager()->requestCheckNewResources();
    // Waits until the server has the request, so that a reply is on its way when the manager is
    // dropped.
    ASSERT_TRUE(runUntil([this] { return server.exchangeCount() == 1; }));
    GameRequestManager::destroyInstance();
    // The new manager gets the same screen; if the late reply reached it, the screen would hear
    // it.
    GameRequestManager::shareRequestManager()->setDelegate(&screen);
    settle();
    EXPECT_TRUE(screen.finished.empty());
}

TEST_F(RequestFlowTest, RequestTextsAndTokensStayOutOfTheLog) {
    // Two different marker texts are used, one stored as the social token and one as the login
    // token. Each goes out in a real request before the log is searched, and a failure shows which
    // of them was logged.
    GameSettings::saveSocialData(settings_keys::kSocialUserToken, "social-secret-4711");
    manager()->userLogin();
    ASSERT_TRUE(settle());
    logIn("T0K3N-secret-99");
    manager()->requestPlayerLoginSignIn();
    ASSERT_TRUE(settle());
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("social-secret-4711"), std::string::npos) << line;
        EXPECT_EQ(line.find("T0K3N-secret-99"), std::string::npos) << line;
    }
}

}  // namespace
