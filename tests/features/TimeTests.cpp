/*
 * Checks the game clock: its text, the countdown, the ring of twelve fires, the penalty for a
 * wrong touch, the end of time and the bonus for seconds left. The helper deals a table with both
 * a wrong and several right bundles and starts the game. Tests about the running clock wait for a
 * given second, while those about exact values stop or pause it first and set the time themselves,
 * so that no tick mixes into the result.
 */
#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/ClockFireNode.h"

namespace {

class TimeTest : public FeatureGameFixture {
protected:
    // A table whose bundle 0 top (a 9) matches nothing on the open slot (5),
    // and whose other tops do.
    void playTable(int mapTag = 1) {
        TableLayout layout;
        layout.stock = {5, 11, 11, 11, 11, 11};
        layout.bundles = {{{9, 9}, {4, 1}, {6, 1}, {4, 1}, {6, 1}, {4, 1}, {6, 1}}};
        dealLayout(layout, mapTag);
        startGame();
        ASSERT_NE(timer(), nullptr);
    }

    bool runUntilTime(int seconds, float limit = 30.0f) {
        // Waits for the exact second. If the clock is already below it, the wait runs to its limit
        // and returns false, so the seconds must be asked for in falling order.
        return runUntil([this, seconds] { return timer()->getCurTime() == seconds; }, limit);
    }

    // Fire numbers run from 1 to 12 like the hours on a clock face, not from 0.
    std::vector<int> darkFires() const {
        std::vector<int> dark;
        for (int n = 1; n <= TimeObject::kFireCount; ++n) {
            if (!timer()->getFire(n)->isFireLit())
                dark.push_back(n);
        }
        return dark;
    }
};

TEST_F(TimeTest, TimeIsWrittenAsMinutesAndSeconds) {
    // Seconds are padded to two digits and minutes are not, so 9 gives "0:09".
    const std::pair<int, const char*> rows[] = {{65, "1:05"}, {9, "0:09"},   {60, "1:00"},
                                                {0, "0:00"},  {125, "2:05"}, {70, "1:10"}};
    for (const auto& row : rows)
        EXPECT_EQ(TimeObject::timeText(row.first), row.second) << row.first;
}

TEST_F(TimeTest, TheClockComesInAndCountsDownOnceASecond) {
    playTable();
    EXPECT_EQ(timer()->getOrgTime(), 120);
    EXPECT_TRUE(timer()->isVisible());
    EXPECT_EQ(timer()->getPosition(), orv::Point(50, 260));
    EXPECT_TRUE(timer()->getPauseItem()->isVisible());
    // Later values are compared with this one, not with 120, since starting the game may already
    // have used some time.
    const int before = timer()->getCurTime();
    const int costBefore = timer()->getCostTime();
    step(3.0f);
    EXPECT_EQ(timer()->getCurTime(), before - 3);
    EXPECT_EQ(timer()->getCostTime(), costBefore + 3);
    EXPECT_EQ(timer()->getShownTimeText(), TimeObject::timeText(before - 3));
    // The genie lit the twelve fires when it came on stage.
    for (int n = 1; n <= TimeObject::kFireCount; ++n)
        EXPECT_TRUE(timer()->getFire(n)->getFireSprite()->isVisible()) << "fire " << n;
    // A paused game stops the clock.
    game()->gameStatePause();
    // The two paused seconds must not be made up later: one second after resuming only the fourth
    // second is gone.
    step(2.0f);
    EXPECT_EQ(timer()->getCurTime(), before - 3);
    game()->gameStateResume();
    step(1.0f);
    EXPECT_EQ(timer()->getCurTime(), before - 4);
}

TEST_F(TimeTest, RedDigitsForTheLastTwentySecondsAndTheNervousGenie) {
    playTable();
    // Starts just above the limit, so the change at 20 is seen happening. The genie's own limit is
    // 15, and both limits include the second itself.
    timer()->setTime(22);
    ASSERT_TRUE(runUntilTime(21));
    EXPECT_FALSE(timer()->isShowingLessLabel());
    ASSERT_TRUE(runUntilTime(20));
    EXPECT_TRUE(timer()->isShowingLessLabel());
    EXPECT_EQ(timer()->getShownTimeText(), "0:20");
    ASSERT_TRUE(runUntilTime(16));
    EXPECT_NE(genie()->getAnimationType(), kImmortalTimeOut);
    ASSERT_TRUE(runUntilTime(15));
    EXPECT_EQ(genie()->getAnimationType(), kImmortalTimeOut);
    EXPECT_EQ(timesPlayed("immortal_nervous.mp3"), 1u);
    ASSERT_TRUE(runUntilTime(14));
    EXPECT_EQ(timesPlayed("immortal_nervous.mp3"), 1u) << "the loop starts once";
    // Time added past 15 s calms the genie; the digits turn normal at the
    // next step.
    timer()->addTime(9);
    // 14 + 9 = 23 lies above both limits. The genie reacts within the call, but the clock keeps
    // the red label until it ticks again.
    EXPECT_EQ(timer()->getCurTime(), 23);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalIdle);
    EXPECT_FALSE(genie()->isNervousLoopPlaying());
    EXPECT_TRUE(timer()->isShowingLessLabel());
    EXPECT_EQ(timer()->getShownTimeText(), "0:23");
    ASSERT_TRUE(runUntilTime(22));
    EXPECT_FALSE(timer()->isShowingLessLabel());
    EXPECT_EQ(timer()->getShownTimeText(), "0:22");
}

TEST_F(TimeTest, FiresGoOutDuringTheLastMinuteAndComeBackWithAddedTime) {
    playTable();
    // From here the time moves only through setTime, so each mark is met exactly.
    timer()->timeObjectStop();
    struct Mark {
        int seconds;
        int lit;
        std::vector<int> dark;
    };
    // The number lit fits the seconds divided by 5, rounded down, plus 1, and at most 12: 55 gives
    // 12, 54 gives 11, 30 gives 7.
    const Mark marks[] = {
        {60, 12, {}},   {55, 12, {}},       {54, 11, {12}},
        {50, 11, {12}}, {49, 10, {11, 12}}, {30, 7, {8, 9, 10, 11, 12}},
    };
    // Goes down one second at a time, as the running clock does, instead of jumping to the marks.
    int t = 61;
    for (const Mark& mark : marks) {
        while (t > mark.seconds)
            timer()->setTime(--t);
        EXPECT_EQ(timer()->getLitFireCount(), mark.lit) << mark.seconds << " s";
        EXPECT_EQ(darkFires(), mark.dark) << mark.seconds << " s";
    }
    // 20 s added at 30 s: eleven lit, refreshed from fire 1 on.
    timer()->addTime(20);
    // 30 + 20 = 50 s, which allows eleven fires. The one left dark is now fire 1, not fire 12 as
    // on the way down.
    EXPECT_EQ(timer()->getLitFireCount(), 11);
    EXPECT_EQ(darkFires(), std::vector<int>({1}));
    // Counting on from 30 s the fires go out from 12 o'clock backwards; the
    // 2 o'clock fire at 4 s.
    timer()->setTime(30);
    for (t = 30; t > 4;)
        timer()->setTime(--t);
    EXPECT_EQ(timer()->getLitFireCount(), 1);
    EXPECT_TRUE(timer()->getFire(12)->isFireLit()) << "the fire the refresh kept";
    EXPECT_FALSE(timer()->getFire(2)->isFireLit());
}

class WrongTouchTimeTest : public TimeTest, public ::testing::WithParamInterface<int> {};

TEST_P(WrongTouchTimeTest, AWrongTouchCostsASecondFromTheSecondMapOn) {
    const int map = GetParam();
    playTable(map);
    timer()->setTime(40);
    // Without the pause a tick could take the second that the test blames on the touch.
    timer()->pauseTime();
    tapBundle(0);
    EXPECT_EQ(timer()->getCurTime(), map > 1 ? 39 : 40);
    // Map 2 is the case that tries the lower limit here, since on map 1 a wrong touch costs
    // nothing.
    timer()->setTime(0);
    tapBundle(0);
    EXPECT_EQ(timer()->getCurTime(), 0) << "never below 0";
}

INSTANTIATE_TEST_SUITE_P(Maps, WrongTouchTimeTest, ::testing::Values(1, 2));

TEST_F(TimeTest, TimeOverWithoutAnOfferEndsTheGameOnce) {
    playTable();
    timer()->setTime(2);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 5.0f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndTimeOver);
    EXPECT_EQ(timer()->getCurTime(), 0);
    EXPECT_EQ(timer()->getLeaveTime(), 0);
    EXPECT_FALSE(timer()->getFire(1)->isFireLit());
    // Three more seconds show that the clock neither runs below 0 nor ends the game a second time.
    step(3.0f);
    EXPECT_EQ(timer()->getCurTime(), 0) << "the clock stopped";
    EXPECT_EQ(record()->getGameEndType(), kGameEndTimeOver);
}

// With the time prop used, 30 seconds are left out of the bonus, and the rest does not go below 0:
// 40 counts as 10 and 25 as 0.
struct RemainingTimeCase {
    bool prop;
    int left;
    int counted;
};

class RemainingTimeBonusTest : public TimeTest,
                               public ::testing::WithParamInterface<RemainingTimeCase> {};

TEST_P(RemainingTimeBonusTest, RemainingTimeBonusLeavesOutTheTimePropsSeconds) {
    const RemainingTimeCase& c = GetParam();
    playTable();
    timer()->timeObjectStop();
    timer()->setUsePropsTime(c.prop);
    timer()->setTime(c.left);
    const int scoreBefore = score()->getCurScore();
    // The call returns how long the count runs, 0.04 s for each counted second, and cuts the clock
    // to the counted seconds at once. With 40 left and the prop used that is 0.4 s and 10 x 1200 =
    // 12000 points.
    const float seconds = timer()->runAddScoreActionStart(0);
    EXPECT_FLOAT_EQ(seconds, 0.04f * static_cast<float>(c.counted));
    EXPECT_EQ(timer()->getCurTime(), c.counted);
    step(seconds + 0.1f);
    EXPECT_EQ(timer()->getCurTime(), 0);
    EXPECT_EQ(score()->getCurScore(), scoreBefore + 1200 * c.counted);
    // Expected even when nothing is counted, so the clock also leaves in the cases with 0.
    EXPECT_TRUE(timer()->getDisappearAnimation());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemainingTimeBonusTest,
                         ::testing::Values(RemainingTimeCase{true, 25, 0},
                                           RemainingTimeCase{true, 40, 10},
                                           RemainingTimeCase{false, 40, 40},
                                           RemainingTimeCase{false, 0, 0}));

}  // namespace
