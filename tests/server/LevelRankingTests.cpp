// The friends' scores on one level's treasure (command 400), as the level
// card reads them: the player's own best, and the player with their friends
// best first; players who are not friends stay out.

#include "ServerTestSupport.h"

using orv::Array;
using orv::Dictionary;

namespace {

// Tests name players by a short name; devices_ and tokens_ turn it into the device and the session
// token. newPlayer() has to come first: a lookup of an unknown name would insert an empty string
// and send that as the token.
class LevelRankingTest : public ServerTest {
protected:
    // A player past the tutorial, standing on level 1.
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        // Each tutorial level needs its own card, since the result sent by command 200 is built
        // from the card that command 100 returned.
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            server.call(200, token,
                        resultContent(card, {{"FailureReason", "1"}, {"TotalSilver", "0"}}));
        }
        return token;
    }

    // Plays one whole game: command 100 fetches the card and command 200 reports the score with
    // it. The ASSERT macros leave only this helper, so after a refusal the test itself runs on,
    // already marked as failed.
    void play(const std::string& token, int treasure, int score, bool won = true) {
        Dictionary* card = server.call(100, token, cardRequest(1, treasure));
        ASSERT_TRUE(card->boolForKey("Result")) << card->stringForKey("Message");
        Dictionary* result = server.call(200, token,
                                         resultContent(card, {{"TotalScore", std::to_string(score)},
                                                              {"FailureReason", won ? "3" : "1"}}));
        ASSERT_TRUE(result->boolForKey("Result")) << result->stringForKey("Message");
    }

    // Takes both sides of a friendship in order: the asked player's login yields their code, the
    // asker sends it with 303, the asked player finds the request with 301 and accepts it by its
    // id with 302.
    void befriend(const std::string& asker, const std::string& asked) {
        Dictionary* askedLogin = server.call(0, "", loginContent(devices_[asked]));
        const std::string code = userOf(askedLogin)->stringForKey("PromoteCode");
        const std::string askedToken = userOf(askedLogin)->stringForKey("UserToken");
        // Later calls in the asked player's name use the token from this latest login.
        tokens_[asked] = askedToken;
        ASSERT_TRUE(server.call(303, tokens_[asker], code)->boolForKey("Result"));
        Array* asks = server.call(301, askedToken, "")
                          ->dictionaryForKey("askForFriends")
                          ->arrayForKey("friendsAskFor");
        // The first entry is taken as the asker's, so no other request may be waiting for this
        // player.
        ASSERT_EQ(asks->count(), 1u);
        const std::string askId =
            static_cast<Dictionary*>(asks->objectAtIndex(0))->stringForKey("nAskID");
        ASSERT_TRUE(server.call(302, askedToken, inner({{"nAskID", askId}, {"nAccept", "1"}}))
                        ->boolForKey("Result"));
    }

    std::string newPlayer(const std::string& name) {
        devices_[name] = "device-" + name;
        tokens_[name] = veteran(devices_[name]);
        return tokens_[name];
    }

    // The card's request: the level twice, the treasure, 50 entries.
    Dictionary* ranking(const std::string& name, int treasure, int count = 50) {
        return server.call(400, tokens_[name],
                           inner({{"mainChapter", "1"},
                                  {"subChapter", "1"},
                                  {"BonusTag", std::to_string(treasure)},
                                  {"ReturnCount", std::to_string(count)}}));
    }

    // Gives the scores as text in the order of the reply, so one comparison checks who is listed,
    // how often and in which order. A reply without the list gives no rows. On the way it checks
    // that each row also has the account, name and title fields.
    static std::vector<std::string> scores(Dictionary* reply) {
        std::vector<std::string> rows;
        Array* list = reply->dictionaryForKey("friends")->arrayForKey("friends");
        for (std::size_t i = 0; list && i < list->count(); ++i) {
            auto* e = static_cast<Dictionary*>(list->objectAtIndex(i));
            rows.push_back(e->stringForKey("MaxScore"));
            EXPECT_FALSE(e->stringForKey("AccountID").empty());
            EXPECT_TRUE(e->objectForKey("NickName") != nullptr);
            EXPECT_TRUE(e->objectForKey("TitleTag") != nullptr);
        }
        return rows;
    }

    std::map<std::string, std::string> devices_;
    std::map<std::string, std::string> tokens_;
};

TEST_F(LevelRankingTest, ThePlayerAndTheirFriendsBestFirstWithTheOwnBest) {
    newPlayer("me");
    newPlayer("pal");
    newPlayer("stranger");
    befriend("me", "pal");
    play(tokens_["me"], 1, 3000);
    play(tokens_["me"], 1, 2000);  // a worse game keeps the best
    // A lost game: its 7000 must still count for the ranking.
    play(tokens_["pal"], 1, 7000, false);
    // This is the highest score of all, so it would head the list if players who are not friends
    // were let in.
    play(tokens_["stranger"], 1, 9000);
    play(tokens_["pal"], 2, 4000);

    Dictionary* reply = ranking("me", 1);
    ASSERT_TRUE(reply->boolForKey("Result"));
    EXPECT_EQ(reply->stringForKey("MaxTotalScore"), "3000");
    EXPECT_EQ(scores(reply), (std::vector<std::string>{"7000", "3000"}));
    // Another treasure of the level has its own list; the player has no
    // score there.
    Dictionary* other = ranking("me", 2);
    EXPECT_EQ(other->stringForKey("MaxTotalScore"), "0");
    // The player has no score on this treasure and gets no row, not a row with zero.
    EXPECT_EQ(scores(other), (std::vector<std::string>{"4000"}));
    // The friend sees the player too.
    EXPECT_EQ(scores(ranking("pal", 1)), (std::vector<std::string>{"7000", "3000"}));
    // With room for one entry the list keeps the best, 7000, and the player's own 3000 drops out.
    EXPECT_EQ(scores(ranking("me", 1, 1)), (std::vector<std::string>{"7000"}));
}

}  // namespace
