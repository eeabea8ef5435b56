#include <gtest/gtest.h>

#include "Solver/ModelPlayer.h"

namespace {

DealtTable chainTable() {
    // Slot 0 opens on 5; 6 7 8 9 10 in turn, one bundle each, clear the table.
    DealtTable table;
    table.stock = {5, 1, 1, 1};
    table.bundles = {{{6}, {7}, {8}, {9}, {10}, {}, {}}};
    return table;
}

TEST(ModelPlayer, CountsCollectsAsTheScorePanelDoes) {
    // The panel's own examples at multiplier 1, then a gained multiplier.
    struct Step {
        double since;
        bool gained;
        int points;
    };
    const Step steps[] = {
        {0.8, false, 90},             // a fresh combo: 60 + 30
        {0.3, false, 220},            // within half a second: + 30 + 100
        {2.6, false, 250},            // one penalty step takes it below 200: the unit comes back
        {0.7, true, 250 + 60 + 250},  // multiplier 2: + 30 x 2, and the carried 250 again
    };
    ModelPlayer::Score score;
    int total = 0;
    for (const Step& step : steps) {
        score.sinceCollect = step.since;
        EXPECT_EQ(score.collect(step.gained), step.points) << step.since;
        total += step.points;
    }
    EXPECT_EQ(score.points, total);
    EXPECT_EQ(score.maxCombo, 4);
    EXPECT_EQ(score.multiplier, 2);
    // A collect worth 1000 after 4.2 s loses three steps.
    ModelPlayer::Score slow;
    slow.previous = 970;
    slow.combo = 5;
    slow.sinceCollect = 4.2;
    EXPECT_EQ(slow.collect(false), 1000 - 100 - 200 - 300);
    // A flop breaks the combo: the next collect starts from 60 again.
    slow.breakCombo();
    slow.sinceCollect = 0.8;
    EXPECT_EQ(slow.collect(false), 90);
}

TEST(ModelPlayer, PlaysAgainstTheClock) {
    const DealtTable table = chainTable();
    ModelPlayer player;
    ModelPlayer::Habits quick;
    quick.reactionSeconds = 0.5;
    quick.worseMoveChance = 0;
    const ModelPlayer::Game won = player.play(table, 60, quick, 1);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.maxCombo, 5);
    EXPECT_GE(won.secondsLeft, 60 - 5 + 20) << "the first time-bonus line adds 20 s";
    EXPECT_GT(won.score, won.secondsLeft * 1200) << "time and stock bonuses on top of the collects";
    EXPECT_EQ(ModelPlayer::stars(won, {1000, 60, 5}), 3);
    EXPECT_EQ(ModelPlayer::stars(won, {10'000'000, 200, 6}), 0);

    ModelPlayer::Habits slow = quick;
    slow.reactionSeconds = 20;
    const ModelPlayer::Game late = player.play(table, 30, slow, 1);
    EXPECT_FALSE(late.won);
    EXPECT_TRUE(late.outOfTime);
    EXPECT_EQ(ModelPlayer::stars(late, {0, 0, 0}), 0) << "only a victory earns stars";

    // The same table and seed give the same game.
    ModelPlayer::Habits sloppy;
    sloppy.worseMoveChance = 0.5;
    const ModelPlayer::Game first = player.play(table, 60, sloppy, 9);
    const ModelPlayer::Game again = ModelPlayer().play(table, 60, sloppy, 9);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.won, again.won);
}

}  // namespace
