// What the server lets a result and its own start-up settle: the mission
// treasure's rule shared with the game, the addresses handed to clients.

#include "UserManager/SocialName.h"
#include "config/SettingsLoader.h"
#include "game/ScoreLimit.h"
#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "server/ServerTestSupport.h"

using orv::Dictionary;

namespace {

// Plays games against the server by direct calls and checks what it accepts, refuses, stores and
// hands out. A game is two exchanges: command 100 takes a card request and answers with the card,
// and command 200 sends back a result built from that card. play() makes both for one token, while
// tests that need the card itself make the calls one by one. Treasures, coins and the win streak
// are read back through storage transactions. The social name test goes through the dispatcher
// with its own envelope, and the last test works on settings alone.
class ServerRulesTest : public ServerTest {
protected:
    // Takes a device through levels -4 and -3 with no silver earned, so that a test starts at
    // level 1 with those two behind it.
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            server.call(200, token, resultContent(card, {{"TotalSilver", "0"}}));
        }
        return token;
    }
    // Deals one game, reports its result and returns the reply to the result without judging it;
    // that is left to the caller. A refused card fails the test but does not stop it.
    Dictionary* play(const std::string& token, int level, int treasure,
                     const std::map<std::string, std::string>& result) {
        Dictionary* card = server.call(100, token, cardRequest(level, treasure));
        EXPECT_TRUE(card->boolForKey("Result")) << card->stringForKey("Message");
        return server.call(200, token, resultContent(card, result));
    }
    // A result over a cap is refused with its message, and the refusal is logged.
    void expectCapRefusal(Dictionary* card, const std::string& token, const std::string& field,
                          std::int64_t over) {
        // The callers send the same card again afterwards with the value exactly at the cap, so a
        // refusal must not use the card up.
        Dictionary* refused =
            server.call(200, token, resultContent(card, {{field, std::to_string(over)}}));
        EXPECT_FALSE(refused->boolForKey("Result"));
        // For TotalSilver this reads "TotalSilver is more than this level can give". The wording
        // has to match in the reply and in the log.
        std::string message = field + " is more than this level can give";
        EXPECT_EQ(refused->stringForKey("Message"), message);
        bool logged = false;
        for (const std::string& line : server.logLines()) {
            // A substring is enough, since a log line may hold more than the message.
            logged = logged || line.find(message) != std::string::npos;
        }
        EXPECT_TRUE(logged) << message;
    }
    // Asks the storage and not a reply. The device must have logged in before, because the player
    // found is dereferenced; a treasure without a progress record counts as not collected.
    bool collected(const std::string& device, int level, int treasure) {
        std::optional<gameserver::TreasureProgress> progress;
        server.storage().transact([&](gameserver::StorageSession& session) {
            progress = session.treasure(session.playerByDevice(device)->id, level, treasure);
            return false;
        });
        return progress && progress->collected;
    }
};

// Neither map holds a FailureReason, which makes both of them victories; the test below adds one
// to turn the same result into a defeat.
const std::map<std::string, std::string> kNoStar = {{"Star0", "0"}, {"Star1", "0"}, {"Star2", "0"}};
// The star sits in the middle field, so a rule that looked at Star0 alone would fail the last step
// of the test.
const std::map<std::string, std::string> kOneStar = {
    {"Star0", "0"}, {"Star1", "1"}, {"Star2", "0"}};

// The three games share one player, so their order matters: the winning game comes last, because a
// treasure already collected would hide what the other two games do.
TEST_F(ServerRulesTest, TheMissionTreasureIsCollectedOnlyByAVictoryHoldingAStar) {
    std::string token = veteran("treasure-rule");
    play(token, 1, 1, kNoStar);
    EXPECT_FALSE(collected("treasure-rule", 1, 1))
        << "a starless victory deals no mission treasure";
    std::map<std::string, std::string> lostWithStar = kOneStar;
    lostWithStar["FailureReason"] = "2";
    play(token, 1, 1, lostWithStar);
    EXPECT_FALSE(collected("treasure-rule", 1, 1)) << "a defeat collects nothing";
    play(token, 1, 1, kOneStar);
    EXPECT_TRUE(collected("treasure-rule", 1, 1));
}

TEST_F(ServerRulesTest, ReportedCoinsAreCappedAtWhatTheLevelCanGive) {
    std::string token = veteran("coin-cap");
    const gameserver::LevelDef& level = *server.content().level(1);
    // The cap is 400 plus each of the level's coin bundles. With bundles of 10 and 20, for
    // example, 430 is accepted and 431 refused.
    int most = 400;  // the score conversion's top row
    for (int coins : level.bundleCoins) {
        most += coins;
    }
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    // Read after the card is dealt and before a result is sent, so the difference at the end comes
    // from the results alone.
    std::int64_t before = 0;
    server.storage().transact([&](gameserver::StorageSession& session) {
        before = session.playerByDevice("coin-cap")->coins;
        return false;
    });
    // The refused result goes first: had it paid anything out, the sum checked at the end would be
    // too high.
    expectCapRefusal(card, token, "TotalSilver", most + 1);
    Dictionary* user = userOf(
        server.call(200, token, resultContent(card, {{"TotalSilver", std::to_string(most)}})));
    // The level's reward is paid on top of the reported coins and is not part of the cap. With
    // 1000 coins before, a cap of 430 and a reward of 50, the player ends with 1480.
    EXPECT_EQ(user->intForKey("UserCoin"), before + most + level.rewardCoins);
}

TEST_F(ServerRulesTest, ReportedScoreIsCappedAtWhatTheLevelCanGive) {
    std::string token = login("score-cap");
    // Real games: bot-played games score up to about 400,000, the first
    // tutorial's 339,020 among them, on its short clock too.
    struct Played {
        int level;
        int treasure;
        const char* score;
    };
    for (const Played& game : {Played{-4, -4, "339020"}, Played{-3, -3, "400000"},
                               Played{1, 1, "400000"}, Played{2, 1, "400000"}}) {
        Dictionary* reply = play(token, game.level, game.treasure, {{"TotalScore", game.score}});
        EXPECT_TRUE(reply->boolForKey("Result"))
            << "level " << game.level << ": " << reply->stringForKey("Message");
    }

    // The cap depends on the win streak, so the streak is read after the four games above, which
    // can change it, and before the capped game.
    int streak = 0;
    server.storage().transact([&](gameserver::StorageSession& session) {
        streak = session.playerByDevice("score-cap")->winStreak;
        return false;
    });
    std::int64_t most =
        gameserver::ScoreLimit::most(server.content(), *server.content().level(1), streak);
    // With a higher cap, most + 1 could be refused by the field's own limit, and the refusal below
    // would prove nothing about the level.
    ASSERT_LT(most, 100000000) << "the cap must be below what the field accepts";
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    expectCapRefusal(card, token, "TotalScore", most + 1);
    Dictionary* user = userOf(
        server.call(200, token, resultContent(card, {{"TotalScore", std::to_string(most)}})));
    EXPECT_EQ(user->intForKey("NMaxScore"), most);
}

TEST_F(ServerRulesTest, TheAddressHandedOutNamesThePortReallyBound) {
    // The expected address is built from the port the running server reports, so the server has to
    // be started before the logins.
    int port = server.startHttp();
    ASSERT_GT(port, 0);
    std::string token = login("address-reader");
    Dictionary* reply = nullptr;
    // This form of login also hands back the whole reply, whose user data holds the ServerUrl.
    login("address-reader", &reply);
    EXPECT_EQ(userOf(reply)->stringForKey("ServerUrl"),
              "http://127.0.0.1:" + std::to_string(port) + "/APICenter/CardAPIGeneralHandler.ashx");
}

TEST_F(ServerRulesTest, ASocialNameIsFittedToWellFormedUtf8AndNeverLocksTheLoginOut) {
    // The bytes as they come, not as the game's JSON writer would repair
    // them; the raw reply text.
    auto send = [this](int command, const std::string& token, const std::string& content) {
        // The envelope is built by hand and enciphered with the dispatcher's own request key, so
        // the server can read it like a game's request.
        Json::Value envelope(Json::objectValue);
        envelope["RequestCmd"] = std::to_string(command);
        envelope["UserToken"] = token;
        envelope["RequestJsonString"] = content;
        return server.dispatcher()
            .handle(gameserver::encipherBody(gameserver::JsonText::write(envelope),
                                             server.dispatcher().settings().requestKey))
            .body;
    };
    std::string accents;
    for (int i = 0; i < 35; ++i) {
        accents += "\xc3\xa9";  // 70 bytes
    }
    struct Case {
        const char* what;
        std::string sent;
        std::string kept;
    };
    // 70 bytes are cut to 64, which is 32 whole two-byte characters. Bytes that cannot belong to
    // well-formed UTF-8 are dropped and the rest moves together, so c0 af before x leaves x. The
    // "cd" is a literal of its own because C++ would otherwise read both letters as further hex
    // digits of the escape before them.
    const Case cases[] = {
        {"longer than 64 bytes", accents, accents.substr(0, 64)},
        {"stray bytes",
         "ab\xff\xfe"
         "cd",
         "abcd"},
        {"an overlong form", "\xc0\xafx", "x"},
        {"a name that fits", std::string(64, 'n'), std::string(64, 'n')},
    };
    int index = 0;
    for (const Case& c : cases) {
        Json::Value login(Json::objectValue);
        login["DeviceMacID"] = "named-" + std::to_string(index++);
        login["SocialName"] = c.sent;
        std::string token;
        // The second launch logs the same device in again, now that its name has been stored, and
        // must give the same name back.
        for (int launch = 0; launch < 2; ++launch) {
            Json::Value reply;
            ASSERT_TRUE(gameserver::JsonText::parse(send(0, "", gameserver::JsonText::write(login)),
                                                    reply));
            ASSERT_TRUE(reply["Result"].asBool()) << c.what << ": " << reply["Message"];
            EXPECT_EQ(reply["userBaseInfo"]["UserNickName"].asString(), c.kept) << c.what;
            token = reply["userBaseInfo"]["UserToken"].asString();
        }
        std::string ranking =
            send(410, token, inner({{"TopAllUserCount", "50"}, {"TopFriendCount", "10"}}));
        EXPECT_NE(ranking.find("\"Result\":true"), std::string::npos) << ranking;
        // The raw reply is checked as a whole, so a broken byte in whichever field fails the case.
        EXPECT_TRUE(SocialName::isWellFormedUtf8(ranking)) << c.what;
    }
}

TEST(ServerAddressTest, IPv6IsBracketedAndAWildcardNeedsThePublicUrls) {
    gameserver::ServerSettings v6;
    // An IPv6 address contains colons itself; the brackets keep it apart from the port.
    v6.address = "::1";
    v6.port = 8080;
    EXPECT_EQ(v6.endpointUrl(), "http://[::1]:8080/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(v6.resourceUrlBase(), "http://[::1]:8080/resources/");

    auto load = [](std::vector<std::string> arguments,
                   std::map<std::string, std::string> environment = {}) {
        // The callback holds its own copy of the map, so the pointers it returns stay valid as
        // long as it lives. A variable that is not set gives null, as getenv does.
        return gameserver::SettingsLoader::load(arguments, [environment](const char* name) {
            auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        });
    };
    // A wildcard can be listened on but is no address to give to a client. Both public URLs are
    // therefore required: one comes from the arguments, the other from the environment.
    for (const char* wildcard : {"0.0.0.0", "::"}) {
        EXPECT_NE(load({"--address", wildcard}).error, "") << wildcard;
        EXPECT_NE(load({"--address", wildcard, "--public-url", "http://game.example/api"}).error,
                  "")
            << wildcard << " without the resource URL";
        EXPECT_EQ(load({"--address", wildcard, "--public-url", "http://game.example/api"},
                       {{"ORVANE_RESOURCE_BASE_URL", "http://game.example/res/"}})
                      .error,
                  "")
            << wildcard;
    }
    EXPECT_EQ(load({"--address", "::1"}).error, "");
}

}  // namespace
