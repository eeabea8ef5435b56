/*
 * Plays whole games through playToEnd and checks how they finish, first on two layouts chosen by
 * negative level numbers and then on eight seeded ones. A layout has to be dealt before startGame,
 * and only then is the game played to its end. The end type that comes back is checked along with
 * the cards still on the table or in flight. The last test runs several games in one body, so it
 * tears down the shared singletons between deals.
 */
#include "GameTableFixture.h"

class BotGameTest : public GameTableFixture {};

TEST_F(BotGameTest, WinsTheFirstTutorialLayout) {
    dealLevel(-4);
    startGame();
    EXPECT_EQ(unlockedSlots(), 1);
    EXPECT_EQ(cardsLeft(), 67);
    BotResult result = playToEnd();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.endType, kGameEndVictory);
    EXPECT_EQ(cardsLeft(), 0);
    EXPECT_EQ(record()->getGameEndType(), kGameEndVictory);
    EXPECT_TRUE(record()->getGameEnd());
}

TEST_F(BotGameTest, PlaysTheSecondTutorialLayoutToAnEnd) {
    dealLevel(-3);
    startGame();
    BotResult result = playToEnd();
    EXPECT_TRUE(result.ended);
    // Either ending is accepted here, so the test pins down only that the game stops and no card
    // is still flying.
    EXPECT_TRUE(result.endType == kGameEndVictory || result.endType == kGameEndNoMove);
    EXPECT_EQ(cardsInFlight(), 0);
}

// Generated layouts with keys, extra jokers and three slots: every game ends,
// won or out of moves, with its result stored and the table consistent.
TEST_F(BotGameTest, PlaysGeneratedLayoutsToAnEnd) {
    struct Deal {
        int level, treasure;
        unsigned seed;
    };
    const Deal deals[] = {{1, 0, 1},  {5, 1, 2},   {12, 3, 3},  {30, 14, 4},
                          {64, 0, 5}, {100, 7, 6}, {150, 2, 7}, {2, 20, 8}};
    int won = 0;
    for (const Deal& deal : deals) {
        SCOPED_TRACE("level " + std::to_string(deal.level) + " seed " + std::to_string(deal.seed));
        // Both seeds go in before dealLevel, so that draws made while dealing already depend on
        // this row's seed.
        seedDeal(deal.seed);
        orv::random::seedArc4random(deal.seed);
        dealLevel(deal.level, deal.treasure);
        startGame();
        int keys = 0;
        for (int i = 0; i < 7; ++i)
            keys += static_cast<int>(bundle(i)->getCardForHaveKeyFunciont()->count());
        EXPECT_GE(keys, 1);
        BotResult result = playToEnd();
        EXPECT_TRUE(result.ended);
        // This asserts because the checks below only make sense for these two end types.
        ASSERT_TRUE(result.endType == kGameEndVictory || result.endType == kGameEndNoMove);
        won += result.endType == kGameEndVictory ? 1 : 0;
        EXPECT_EQ(cardsInFlight(), 0);
        // Compares two truth values, so it fails both for a win with cards left and for a cleared
        // table not counted as a win.
        EXPECT_EQ(result.endType == kGameEndVictory, cardsLeft() == 0);
        // Dealing from the stock is itself a move, so running out of moves requires an empty
        // stock.
        if (result.endType == kGameEndNoMove) {
            EXPECT_EQ(stockLeft(), 0);
        }
        EXPECT_LE(unlockedSlots(), 3);
        // The next game, as the loading scene would start it.
        game()->cleanGameObject();
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
        orv::Director::getInstance();
    }
    // The number of wins is reported but not checked, so a change in play strength does not fail
    // the test.
    RecordProperty("won", won);
}
