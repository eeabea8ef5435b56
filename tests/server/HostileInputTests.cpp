// Input no genuine client sends: whatever arrives is answered with a clear
// refusal, logged, and leaves the server serving.

#include <limits>

#include "ServerTestSupport.h"

using orv::Dictionary;

namespace {

// Sends texts straight to the dispatcher, without HTTP, and checks the answers. handleText
// enciphers a text with the server's own request key, so a refusal is about the text and not the
// cipher; dispatcherAnswer hands the body over and fails the test if an exception escapes. Tests
// that need a player log in first and put the token into the envelope, and the wallet test writes
// balances into storage before it sends commands.
class HostileInputTest : public ServerTest {
protected:
    gameserver::Dispatcher::Answer handleText(const std::string& text) {
        return dispatcherAnswer(gameserver::encipherBody(text, server.settings().requestKey));
    }
    gameserver::Dispatcher::Answer dispatcherAnswer(const std::string& body) {
        gameserver::Dispatcher::Answer answer;
        EXPECT_NO_THROW(answer = dispatcher().handle(body));
        return answer;
    }
    gameserver::Dispatcher& dispatcher() { return server.dispatcher(); }
};

// For example, nested(2) is [[]]: well-formed JSON whose only trouble is its depth.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(HostileInputTest, DeeplyNestedJsonIsRefusedAndLogged) {
    std::string token = login("nested-device");
    // Counted after the login, so that only the two requests below add to it.
    std::size_t linesBefore = server.logLines().size();

    // Here the envelope itself is too deep, which gives status 400. Below, only the content inside
    // a sound envelope is, so the answer is 200 with Result false and the command repeated.
    gameserver::Dispatcher::Answer envelope = handleText(nested(10000));
    EXPECT_EQ(envelope.status, 400);
    EXPECT_NE(envelope.body.find("\"Result\":false"), std::string::npos) << envelope.body;

    std::string content = "{\"TopAllUserCount\":" + nested(10000) + "}";
    gameserver::Dispatcher::Answer inner = handleText(ServerHarness::envelope(410, token, content));
    EXPECT_EQ(inner.status, 200);
    EXPECT_NE(inner.body.find("\"Result\":false"), std::string::npos) << inner.body;
    EXPECT_NE(inner.body.find("\"RequestCmd\":410"), std::string::npos) << inner.body;

    EXPECT_EQ(server.logLines().size(), linesBefore + 2) << "one line per request";
}

TEST_F(HostileInputTest, NumbersBeyondSixtyFourBitsAreRefusedAsBadFields) {
    std::string token = login("number-device");
    // The first is 2^64 - 1 and the second 2^63, one past the largest signed 64-bit value; 1.5 is
    // in range but not whole.
    const char* numbers[] = {"18446744073709551615", "9223372036854775808", "1e19", "-1e300",
                             "1.5"};
    for (const char* number : numbers) {
        struct Case {
            int command;
            std::string content;
        } cases[] = {
            {302, std::string("{\"nAskID\":") + number + ",\"nAccept\":\"1\"}"},
            {410, std::string("{\"TopAllUserCount\":") + number + ",\"TopFriendCount\":\"1\"}"},
        };
        for (const Case& c : cases) {
            gameserver::Dispatcher::Answer answer =
                handleText(ServerHarness::envelope(c.command, token, c.content));
            EXPECT_EQ(answer.status, 200) << number << " " << answer.body;
            Dictionary* reply = ServerHarness::read(answer.body);
            EXPECT_FALSE(reply->boolForKey("Result")) << number;
            EXPECT_EQ(reply->intForKey("RequestCmd"), c.command) << number;
        }
    }
}

// The game keeps coins, diamonds and extra energy as 32-bit integers; a
// balance past that would reach it as a wrong number.
TEST_F(HostileInputTest, BalancesStayWithinWhatTheGameCanRead) {
    const std::int64_t most = std::numeric_limits<int>::max();
    std::string token = login("full-wallet");
    // Writes the balances past all commands. The player is used without a check, so the login has
    // to come first.
    auto setWallet = [&](std::int64_t coins, std::int64_t diamonds, int extraEnergy) {
        server.storage().transact([&](gameserver::StorageSession& session) {
            auto player = session.playerByDevice("full-wallet");
            player->coins = coins;
            player->diamonds = diamonds;
            player->extraEnergy = extraEnergy;
            session.savePlayer(*player);
            return true;
        });
    };
    const gameserver::GoodsDef& coinPack = *server.content().goodsByTag(101);
    const gameserver::GoodsDef* energyPack = nullptr;
    // Without a break, the last goods of type 2 is the one used.
    for (const gameserver::GoodsDef& goods : server.content().goods()) {
        if (goods.type == 2) {
            energyPack = &goods;
        }
    }
    ASSERT_NE(energyPack, nullptr);

    // A pack that would not fit is refused and costs nothing.
    setWallet(most - 1, 100000, static_cast<int>(most - 1));
    // Both balances stand at 2147483646, so there is room for one more unit and a larger pack
    // overflows.
    for (int tag : {coinPack.tag, energyPack->tag}) {
        Dictionary* reply = server.call(110, token, purchaseContent({{tag, 1}}));
        EXPECT_FALSE(reply->boolForKey("Result")) << "goods " << tag;
    }
    // The sign-in treats the limit differently from a purchase: it is accepted and its coins are
    // cut off at the limit. Its own diamonds are added to the expected sum.
    Dictionary* user = userOf(server.call(600, token, ""));
    EXPECT_EQ(user->intForKey("UserDiamond"), 100000 + server.content().signInCycle()[0].diamonds)
        << "the refused packs took no diamonds";
    EXPECT_EQ(user->stringForKey("UserCoin"), std::to_string(most))
        << "the sign-in's coins stop at the most the game reads";

    // A won game's coins stop there too.
    setWallet(most - 1, most - 1, 0);
    // The first win reaches the limit from one below; the second starts at the limit and must stay
    // there.
    for (int level : {-4, -3}) {
        Dictionary* card = server.call(100, token, cardRequest(level, level));
        Dictionary* result = server.call(200, token, resultContent(card));
        ASSERT_TRUE(result->boolForKey("Result")) << result->stringForKey("Message");
        EXPECT_EQ(userOf(result)->stringForKey("UserCoin"), std::to_string(most));
    }
}

}  // namespace
