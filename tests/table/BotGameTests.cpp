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
