// Black-box tests over HTTP on loopback: the requests exactly as the game
// sends them, the replies as the game reads them.

#include "ServerTestSupport.h"

using orv::Dictionary;

namespace {

// Plays the game's commands through a real HTTP client and compares the replies with the server's
// content tables. Most steps go through post, which wraps a command, token and content into a body
// and reads the reply; loginOverHttp and veteranOverHttp build on it to give a token for a new
// player or one past the tutorial. Since post expects status 200, it suits only requests whose
// refusal is told by Result in the reply. Bodies that are to fail with another status are sent by
// a client directly.
class HttpTest : public ServerTest {
protected:
    Dictionary* post(int command, const std::string& token, const std::string& content) {
        httplib::Client http = server.client();
        auto response = http.Post(gameserver::GameServer::kEndpoint,
                                  server.body(command, token, content), "text/plain");
        EXPECT_TRUE(response) << "no answer over HTTP";
        // With no response there is nothing to dereference; the failure is already recorded, and
        // the caller gets an empty dictionary to read.
        if (!response) {
            return Dictionary::create();
        }
        EXPECT_EQ(response->status, 200) << response->body;
        return ServerHarness::read(response->body);
    }
    std::string loginOverHttp(const std::string& device) {
        return userOf(post(0, "", loginContent(device)))->stringForKey("UserToken");
    }
    // Past the tutorial, standing on level 1.
    std::string veteranOverHttp(const std::string& device) {
        std::string token = loginOverHttp(device);
        // Each level needs its card first, since the result is built from it. The replies are not
        // checked here, so a failed step shows only in what the calling test does next.
        for (int level : {-4, -3}) {
            Dictionary* card = post(100, token, cardRequest(level, level));
            post(200, token, resultContent(card, {{"TotalSilver", "0"}}));
        }
        return token;
    }
    // Reads the balance from a new login, through the harness and not over HTTP, so it shows what
    // the server holds and not what an earlier reply said.
    int diamondsOf(const std::string& device) {
        return userOf(server.call(0, "", loginContent(device)))->intForKey("UserDiamond");
    }
};

TEST_F(HttpTest, AGameFromLoginToTheNextLevel) {
    std::string token = veteranOverHttp("http-player-1");
    Dictionary* card = post(100, token, cardRequest(1, 1));
    ASSERT_TRUE(card->boolForKey("Result"));
    Dictionary* result = post(200, token, resultContent(card));
    ASSERT_TRUE(result->boolForKey("Result"));
    EXPECT_EQ(result->intForKey("RequestCmd"), 200);
    EXPECT_EQ(userOf(result)->intForKey("MaxTaskLevel"), 2);
    EXPECT_EQ(userOf(result)->stringForKey("UserToken"), token)
        << "the record the game rebuilds keeps its token";

    // The same card with another score, so the request is not a plain copy of the first: it is
    // refused because the card has already been used.
    Dictionary* replay = post(200, token, resultContent(card, {{"TotalScore", "5001"}}));
    EXPECT_FALSE(replay->boolForKey("Result")) << "a result is accepted once";
    EXPECT_TRUE(post(100, token, cardRequest(2, 1))->boolForKey("Result")) << "level 2 is open";
}

TEST_F(HttpTest, PurchasesArePaidWithDiamondsAndRefusedWithoutThem) {
    std::string token = loginOverHttp("http-buyer");
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(101);
    Dictionary* user = userOf(post(110, token, purchaseContent({{101, 1}})));
    EXPECT_EQ(user->intForKey("UserCoin"), server.content().rules().newCoins + pack.count);
    EXPECT_EQ(user->intForKey("UserDiamond"),
              server.content().rules().newDiamonds - pack.needDiamonds);

    const gameserver::GoodsDef& big = *server.content().goodsByTag(106);
    // Makes sure that the price is above what is left after the first purchase; otherwise the
    // refusal below would prove nothing about missing diamonds.
    ASSERT_GT(big.needDiamonds, user->intForKey("UserDiamond"));
    Dictionary* refused = post(110, token, purchaseContent({{106, 1}}));
    EXPECT_FALSE(refused->boolForKey("Result"));
    EXPECT_EQ(refused->intForKey("RequestCmd"), 110);
    EXPECT_EQ(diamondsOf("http-buyer"), user->intForKey("UserDiamond")) << "nothing was taken";
}

TEST_F(HttpTest, TheDailySignInPaysOncePerDay) {
    std::string token = loginOverHttp("http-signer");
    const auto& cycle = server.content().signInCycle();
    Dictionary* user = userOf(post(600, token, ""));
    EXPECT_EQ(user->intForKey("UserCoin"), server.content().rules().newCoins + cycle[0].coins);
    EXPECT_FALSE(post(600, token, "")->boolForKey("Result")) << "twice on one day";

    // A second login on the same day, before the clock moves, so the first-login mark must be off.
    Dictionary* login = post(0, "", loginContent("http-signer"));
    token = userOf(login)->stringForKey("UserToken");
    Dictionary* logins = login->dictionaryForKey("logins");
    EXPECT_FALSE(logins->boolForKey("IsFirstLoginToday"));

    // Moves the server's time by 86400 seconds, one full day, so the next login and sign-in fall
    // on the following date.
    server.advance(24 * 3600);
    login = post(0, "", loginContent("http-signer"));
    token = userOf(login)->stringForKey("UserToken");
    EXPECT_TRUE(login->dictionaryForKey("logins")->boolForKey("IsFirstLoginToday"));
    user = userOf(post(600, token, ""));
    // Coins add up over both days, but only the second day's diamonds are counted, so this holds
    // as long as the first day of the cycle gives none.
    EXPECT_EQ(user->intForKey("UserDiamond"),
              server.content().rules().newDiamonds + cycle[1].diamonds);
    EXPECT_EQ(user->intForKey("UserCoin"),
              server.content().rules().newCoins + cycle[0].coins + cycle[1].coins);
}

TEST_F(HttpTest, FriendApplicationsBetweenTwoPlayers) {
    std::string alice = loginOverHttp("http-alice");
    Dictionary* bobLogin = post(0, "", loginContent("http-bob"));
    std::string bob = userOf(bobLogin)->stringForKey("UserToken");
    std::string bobCode = userOf(bobLogin)->stringForKey("PromoteCode");

    // The content of this command is the bare code, not a JSON text.
    ASSERT_TRUE(post(303, alice, bobCode)->boolForKey("Result"));
    EXPECT_FALSE(post(303, alice, bobCode)->boolForKey("Result")) << "sent twice";
    EXPECT_FALSE(post(303, alice, "NO-SUCH-CODE")->boolForKey("Result"));

    Dictionary* list = post(301, bob, "");
    orv::Array* asks = list->dictionaryForKey("askForFriends")->arrayForKey("friendsAskFor");
    ASSERT_EQ(asks->count(), 1u);
    std::string askId = static_cast<Dictionary*>(asks->objectAtIndex(0))->stringForKey("nAskID");
    // The application is listed for the player asked and not for the one who sent it.
    EXPECT_EQ(post(301, alice, "")
                  ->dictionaryForKey("askForFriends")
                  ->arrayForKey("friendsAskFor")
                  ->count(),
              0u);

    // Has to come before bob's answer: once the application is answered, a refusal would no longer
    // show that alice was turned away for being the sender.
    EXPECT_FALSE(
        post(302, alice, inner({{"nAskID", askId}, {"nAccept", "1"}}))->boolForKey("Result"))
        << "only the player asked may answer";
    // Accepting settles the application, so the same answer sent again is refused.
    EXPECT_TRUE(post(302, bob, inner({{"nAskID", askId}, {"nAccept", "1"}}))->boolForKey("Result"));
    EXPECT_FALSE(
        post(302, bob, inner({{"nAskID", askId}, {"nAccept", "1"}}))->boolForKey("Result"));

    // Both limits of 200 are far above the two players here, so neither list is cut short. The
    // friends' list counts the asking player too: alice and bob make 2.
    Dictionary* ranking =
        post(410, alice, inner({{"TopAllUserCount", "200"}, {"TopFriendCount", "200"}}));
    Dictionary* rankUsers = ranking->dictionaryForKey("rankUsers");
    EXPECT_EQ(rankUsers->arrayForKey("topRankUsers")->count(), 2u);
    EXPECT_EQ(rankUsers->arrayForKey("topRankUserFriends")->count(), 2u)
        << "alice and her new friend";
}

TEST_F(HttpTest, BadInputIsRefusedAndNeverStopsTheServer) {
    std::string token = loginOverHttp("http-victim");
    httplib::Client http = server.client();
    // A well-formed envelope with a real token, so the key is all that is wrong with it.
    std::string wrongKey =
        gameserver::encipherBody(ServerHarness::envelope(410, token, "{}"), "Wr0ngK!");
    std::string notJson =
        gameserver::encipherBody("this is not json", server.settings().requestKey);
    // Valid JSON that deciphers properly, but its top level is not an object.
    std::string scalar = gameserver::encipherBody("[1,2]", server.settings().requestKey);
    std::string numberCmd = gameserver::encipherBody(
        "{\"RequestCmd\":410,\"UserToken\":\"x\",\"RequestJsonString\":\"\"}",
        server.settings().requestKey);
    std::string valid =
        server.body(410, token, inner({{"TopAllUserCount", "1"}, {"TopFriendCount", "1"}}));
    // The valid body with only the case of its letters changed, which shows that the digits A to F
    // must be capitals.
    std::string lower = valid;
    for (char& c : lower) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Bodies that yield no usable envelope, so the HTTP status itself tells of the refusal. The
    // oversized one is made of valid digits and gets 413 for its length, where the others get 400.
    struct Case {
        const char* what;
        std::string body;
        int status;
    } unreadable[] = {
        {"empty body", "", 400},
        {"not hexadecimal", "HELLO WORLD", 400},
        {"odd length", "ABC", 400},
        {"lowercase digits", lower, 400},
        {"wrong key", wrongKey, 400},
        {"not JSON", notJson, 400},
        {"a JSON array", scalar, 400},
        {"a number where a text belongs", numberCmd, 400},
        {"oversized", std::string(server.settings().maxBodyBytes + 2, 'A'), 413},
    };
    for (const Case& c : unreadable) {
        auto response = http.Post(gameserver::GameServer::kEndpoint, c.body, "text/plain");
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, c.status) << c.what;
    }
    // These envelopes can be read, so post expects status 200 and the refusal stands in the reply.
    // The command is repeated even when it is unknown, as 4242 is.
    struct Refused {
        const char* what;
        int command;
        std::string token;
        std::string content;
    } refused[] = {
        {"unknown command", 4242, token, ""},
        {"no token", 410, "", inner({{"TopAllUserCount", "1"}, {"TopFriendCount", "1"}})},
        {"foreign token", 410, "0123456789ABCDEF0123456789ABCDEF",
         inner({{"TopAllUserCount", "1"}, {"TopFriendCount", "1"}})},
        {"content not JSON", 100, token, "{{{"},
        {"missing field", 100, token, inner({{"mainChapter", "1"}})},
        {"ill-typed field", 100, token,
         inner({{"mainChapter", "1"}, {"subChapter", "one"}, {"BonusTag", "1"}})},
        {"purchase without items", 110, token, inner({{"NewTransaction", "x"}})},
        {"login without device", 0, "", inner({{"DeviceMacID", ""}})},
        {"reset not allowed", 1001, "", "http-victim"},
    };
    for (const Refused& r : refused) {
        Dictionary* reply = post(r.command, r.token, r.content);
        EXPECT_FALSE(reply->boolForKey("Result")) << r.what;
        EXPECT_EQ(reply->intForKey("RequestCmd"), r.command) << r.what;
    }
    // The endpoint takes POST; a GET on the same path is answered with 405.
    auto get = http.Get(gameserver::GameServer::kEndpoint);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 405);

    // Still serving, and the player is as before.
    Dictionary* user = userOf(post(0, "", loginContent("http-victim")));
    // A new player stands on level -4 with the starting coins, so none of the refused requests
    // moved or paid this one.
    EXPECT_EQ(user->intForKey("CurTaskLevel"), -4);
    EXPECT_EQ(user->intForKey("UserCoin"), server.content().rules().newCoins);
}

TEST_F(HttpTest, TwoClientsBuyingAtOnceLoseNoUpdate) {
    Dictionary* login = post(0, "", loginContent("http-rich"));
    std::string token = userOf(login)->stringForKey("UserToken");
    // Enough diamonds for every purchase below.
    server.storage().transact([](gameserver::StorageSession& session) {
        // The player is used without a check, so the login above must already have created it.
        auto player = session.playerByDevice("http-rich");
        player->diamonds = 100000;
        session.savePlayer(*player);
        return true;
    });
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(101);
    const int perClient = 25;
    // Built once and only read by both threads. The same body is sent 50 times, and each sending
    // counts as a purchase of its own.
    std::string body = server.body(110, token, purchaseContent({{101, 1}}));
    int port = server.startHttp();
    std::atomic<int> succeeded{0};
    // Runs on two threads at once, each with its own client, so that purchases can overlap.
    // Successes go into an atomic counter, which is compared only after both threads have been
    // joined.
    auto buyer = [&] {
        httplib::Client http("127.0.0.1", port);
        for (int i = 0; i < perClient; ++i) {
            auto response = http.Post(gameserver::GameServer::kEndpoint, body, "text/plain");
            if (response && response->body.find("\"Result\":true") != std::string::npos) {
                ++succeeded;
            }
        }
    };
    std::thread first(buyer);
    std::thread second(buyer);
    first.join();
    second.join();
    EXPECT_EQ(succeeded.load(), 2 * perClient);
    Dictionary* user = userOf(post(0, "", loginContent("http-rich")));
    // Two purchases working from the same old balance would overwrite each other, leaving fewer
    // coins than 50 packs give and more diamonds than 50 packs leave, though every reply said
    // true.
    EXPECT_EQ(user->intForKey("UserCoin"),
              server.content().rules().newCoins + 2 * perClient * pack.count);
    EXPECT_EQ(user->intForKey("UserDiamond"), 100000 - 2 * perClient * pack.needDiamonds);
}

}  // namespace
