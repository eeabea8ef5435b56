// What the server lets a result and its own start-up settle: the mission
// treasure's rule shared with the game.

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

}  // namespace
