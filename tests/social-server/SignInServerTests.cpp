// The daily sign-in on the server: paid once however many requests for it
// arrive together, by the server's day.

#include <thread>
#include <vector>

#include "server/ServerTestSupport.h"

using orv::Dictionary;

namespace {

std::string signInWithId(int n) {
    char id[33];
    std::snprintf(id, sizeof id, "%032x", n + 1);
    return inner({{"RequestID", id}});
}

class SignInServerTest : public ServerTest {
protected:
    // `count` sign-ins over HTTP at once; the raw reply texts.
    std::vector<std::string> signInTogether(const std::string& token, int count, bool sameId) {
        std::vector<std::string> replies(static_cast<std::size_t>(count));
        // The bodies are made here: the engine's objects that make them are
        // for one thread only; the senders only send.
        std::vector<std::string> bodies;
        for (int i = 0; i < count; ++i)
            bodies.push_back(server.body(600, token, signInWithId(sameId ? 0 : i)));
        std::vector<std::thread> senders;
        server.startHttp();
        for (int i = 0; i < count; ++i) {
            senders.emplace_back([&, i] {
                httplib::Client http = server.client();
                auto response = http.Post(gameserver::GameServer::kEndpoint,
                                          bodies[static_cast<std::size_t>(i)], "text/plain");
                if (response && response->status == 200)
                    replies[static_cast<std::size_t>(i)] = response->body;
            });
        }
        for (std::thread& sender : senders)
            sender.join();
        return replies;
    }
    std::int64_t coinsOf(const std::string& device) {
        return userOf(server.call(0, "", loginContent(device)))->intForKey("UserCoin");
    }
};

TEST_F(SignInServerTest, SignInsArrivingTogetherArePaidOnce) {
    const auto& cycle = server.content().signInCycle();
    const std::int64_t start = server.content().rules().newCoins;
    for (bool sameId : {true, false}) {
        SCOPED_TRACE(sameId ? "one request sent eight times" : "eight requests");
        const std::string device = sameId ? "together-same" : "together-many";
        const std::string token = login(device);
        std::vector<std::string> replies = signInTogether(token, 8, sameId);
        int accepted = 0;
        for (const std::string& reply : replies) {
            ASSERT_FALSE(reply.empty()) << "every request is answered";
            if (ServerHarness::read(reply)->boolForKey("Result"))
                ++accepted;
        }
        if (sameId) {
            EXPECT_EQ(accepted, 8) << "a repeat is answered as the first time";
            for (const std::string& reply : replies)
                EXPECT_EQ(reply, replies.front());
        } else {
            EXPECT_EQ(accepted, 1) << "one sign-in a day";
        }
        EXPECT_EQ(coinsOf(device), start + cycle[0].coins);
    }
}

TEST_F(SignInServerTest, TheDayTurnsAtTheServersOffsetNotAtMidnightUtc) {
    // The harness starts on a Friday at 08:00 UTC; a day starting at 10:00
    // UTC has not turned yet two hours on.
    gameserver::ServerSettings settings = ServerHarness::defaultSettings();
    settings.dayOffsetMinutes = -10 * 60;
    ServerHarness shifted(settings);
    std::string token =
        userOf(shifted.call(0, "", loginContent("offset")))->stringForKey("UserToken");
    ASSERT_TRUE(shifted.call(600, token, signInWithId(1))->boolForKey("Result"));
    shifted.advance(1 * 3600 + 59 * 60);
    Dictionary* login = shifted.call(0, "", loginContent("offset"));
    EXPECT_FALSE(login->dictionaryForKey("logins")->boolForKey("IsFirstLoginToday"));
    shifted.advance(2 * 60);
    login = shifted.call(0, "", loginContent("offset"));
    EXPECT_TRUE(login->dictionaryForKey("logins")->boolForKey("IsFirstLoginToday"));
    token = userOf(login)->stringForKey("UserToken");
    EXPECT_TRUE(shifted.call(600, token, signInWithId(2))->boolForKey("Result"));
}

}  // namespace
