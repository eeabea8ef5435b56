// Player statistics through the dispatcher: what each accepted result adds,
// per level and overall, once per game however often its result arrives,
// and how the user record and the level scores' reply carry them.

#include <tuple>

#include "ServerTestSupport.h"

using orv::Dictionary;

namespace {

constexpr const char* kVictory = "3";
constexpr const char* kTimeOver = "1";

class PlayerStatisticsTest : public ServerTest {
protected:
    // A player past the tutorial, on level 1; both tutorial games lost with
    // nothing scored, so that the overall figures start from level 1's.
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            server.call(200, token,
                        resultContent(card, {{"FailureReason", kTimeOver},
                                             {"TotalSilver", "0"},
                                             {"TotalScore", "0"},
                                             {"LongestRun", "0"}}));
        }
        return token;
    }
    // The level scores' reply for level `level`, treasure 1.
    Dictionary* levelReply(const std::string& token, int level) {
        return server.call(
            400, token,
            inner(
                {{"mainChapter", "1"}, {"subChapter", std::to_string(level)}, {"BonusTag", "1"}}));
    }
    static auto levelFigures(Dictionary* reply) {
        Dictionary* l = reply->dictionaryForKey("LevelStatistics");
        EXPECT_NE(l, nullptr) << "the level scores' reply carries the level's statistics";
        if (!l) {
            return std::make_tuple(0, 0, 0, 0);
        }
        return std::make_tuple(l->intForKey("GamesPlayed"), l->intForKey("GamesWon"),
                               l->intForKey("BestScore"), l->intForKey("BestCombo"));
    }
    static Dictionary* overall(Dictionary* reply) {
        Dictionary* stats = userOf(reply)->dictionaryForKey("PlayerStatistics");
        EXPECT_NE(stats, nullptr) << "the user record carries the statistics";
        return stats ? stats : Dictionary::create();
    }
};

TEST_F(PlayerStatisticsTest, EachResultCountsOnceKeepsTheBestAndALossEndsTheStreak) {
    std::string token = veteran("stats-table");
    struct Game {
        const char* end;
        const char* score;
        const char* combo;
        // Level 1 afterwards: played, won, best score, best combo; then the
        // win streak and the longest one.
        std::tuple<int, int, int, int> level;
        int streak;
        int bestStreak;
    };
    const Game games[] = {
        {kVictory, "4000", "12", {1, 1, 4000, 12}, 1, 1},
        {kVictory, "3000", "5", {2, 2, 4000, 12}, 2, 2},
        {kTimeOver, "6000", "20", {3, 2, 6000, 20}, 0, 2},
        {kVictory, "100", "1", {4, 3, 6000, 20}, 1, 2},
    };
    int played = 2;  // the tutorial games count as games of their own levels
    for (const Game& game : games) {
        Dictionary* card = server.call(100, token, cardRequest(1, 1));
        std::string body =
            server.body(200, token,
                        resultContent(card, {{"FailureReason", game.end},
                                             {"TotalScore", game.score},
                                             {"LongestRun", game.combo},
                                             {"RequestID", "0123456789abcdef0123456789abcde" +
                                                               std::to_string(played % 10)}}));
        std::string first = server.dispatcher().handle(body).body;
        // The same result again, as after a lost answer: the kept reply,
        // nothing counted a second time.
        EXPECT_EQ(server.dispatcher().handle(body).body, first);
        ++played;

        SCOPED_TRACE(std::string("score ") + game.score);
        EXPECT_EQ(levelFigures(ServerHarness::read(first)), game.level)
            << "the result's reply carries the level's new figures";
        EXPECT_EQ(levelFigures(levelReply(token, 1)), game.level);
        Dictionary* stats = overall(ServerHarness::read(first));
        EXPECT_EQ(stats->intForKey("GamesPlayed"), played);
        EXPECT_EQ(stats->intForKey("GamesWon"), std::get<1>(game.level));
        EXPECT_EQ(stats->intForKey("BestScore"), std::get<2>(game.level));
        EXPECT_EQ(stats->intForKey("BestCombo"), std::get<3>(game.level));
        EXPECT_EQ(stats->intForKey("WinStreak"), game.streak);
        EXPECT_EQ(stats->intForKey("BestWinStreak"), game.bestStreak);
    }
    // The login's copy of the record says the same.
    EXPECT_EQ(overall(server.call(0, "", loginContent("stats-table")))->intForKey("GamesPlayed"),
              played);
}

TEST_F(PlayerStatisticsTest, LevelsAndPlayersAreCountedApart) {
    std::string first = veteran("stats-first");
    std::string second = veteran("stats-second");
    Dictionary* card = server.call(100, first, cardRequest(1, 1));
    ASSERT_TRUE(server.call(200, first, resultContent(card))->boolForKey("Result"));
    EXPECT_EQ(levelFigures(levelReply(first, 1)), std::make_tuple(1, 1, 5000, 12));
    EXPECT_EQ(levelFigures(levelReply(first, 2)), std::make_tuple(0, 0, 0, 0))
        << "a level never played reads as zeros";
    EXPECT_EQ(levelFigures(levelReply(second, 1)), std::make_tuple(0, 0, 0, 0));
    // A refused result (another one for a game already accepted) counts nothing.
    EXPECT_FALSE(server.call(200, first, resultContent(card, {{"TotalScore", "7000"}}))
                     ->boolForKey("Result"));
    EXPECT_EQ(levelFigures(levelReply(first, 1)), std::make_tuple(1, 1, 5000, 12));
}

}  // namespace
