// What the server lets a result and its own start-up settle: the mission
// treasure's rule shared with the game, the addresses handed to clients.

#include "config/SettingsLoader.h"
#include "server/ServerTestSupport.h"

using orv::Dictionary;

namespace {

class ServerRulesTest : public ServerTest {
protected:
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            server.call(200, token, resultContent(card, {{"TotalSilver", "0"}}));
        }
        return token;
    }
    Dictionary* play(const std::string& token, int level, int treasure,
                     const std::map<std::string, std::string>& result) {
        Dictionary* card = server.call(100, token, cardRequest(level, treasure));
        EXPECT_TRUE(card->boolForKey("Result")) << card->stringForKey("Message");
        return server.call(200, token, resultContent(card, result));
    }
    bool collected(const std::string& device, int level, int treasure) {
        std::optional<gameserver::TreasureProgress> progress;
        server.storage().transact([&](gameserver::StorageSession& session) {
            progress = session.treasure(session.playerByDevice(device)->id, level, treasure);
            return false;
        });
        return progress && progress->collected;
    }
};

const std::map<std::string, std::string> kNoStar = {{"Star0", "0"}, {"Star1", "0"}, {"Star2", "0"}};
const std::map<std::string, std::string> kOneStar = {
    {"Star0", "0"}, {"Star1", "1"}, {"Star2", "0"}};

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
    int most = 400;  // the score conversion's top row
    for (int coins : level.bundleCoins) {
        most += coins;
    }
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    std::int64_t before = 0;
    server.storage().transact([&](gameserver::StorageSession& session) {
        before = session.playerByDevice("coin-cap")->coins;
        return false;
    });
    Dictionary* refused =
        server.call(200, token, resultContent(card, {{"TotalSilver", std::to_string(most + 1)}}));
    EXPECT_FALSE(refused->boolForKey("Result"));
    EXPECT_EQ(refused->stringForKey("Message"),
              std::string("TotalSilver is more than this level can give"));
    bool logged = false;
    for (const std::string& line : server.logLines()) {
        logged = logged || line.find("more than this level can give") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    Dictionary* user = userOf(
        server.call(200, token, resultContent(card, {{"TotalSilver", std::to_string(most)}})));
    EXPECT_EQ(user->intForKey("UserCoin"), before + most + level.rewardCoins);
}

TEST_F(ServerRulesTest, TheAddressHandedOutNamesThePortReallyBound) {
    int port = server.startHttp();
    ASSERT_GT(port, 0);
    std::string token = login("address-reader");
    Dictionary* reply = nullptr;
    login("address-reader", &reply);
    EXPECT_EQ(userOf(reply)->stringForKey("ServerUrl"),
              "http://127.0.0.1:" + std::to_string(port) + "/APICenter/CardAPIGeneralHandler.ashx");
}

TEST(ServerAddressTest, IPv6IsBracketedAndAWildcardNeedsThePublicUrls) {
    gameserver::ServerSettings v6;
    v6.address = "::1";
    v6.port = 8080;
    EXPECT_EQ(v6.endpointUrl(), "http://[::1]:8080/APICenter/CardAPIGeneralHandler.ashx");
    EXPECT_EQ(v6.resourceUrlBase(), "http://[::1]:8080/resources/");

    auto load = [](std::vector<std::string> arguments,
                   std::map<std::string, std::string> environment = {}) {
        return gameserver::SettingsLoader::load(arguments, [environment](const char* name) {
            auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        });
    };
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
