/*
 * Drives the genie through its animation states on a running table and checks which requests it
 * takes, which it ignores and when it returns to idle. Requests go in through the game's
 * immortalObjectUpdateState, and the outcome is read from the animation type and the recorded
 * sounds. Tests that need a genie ready to react call playTable first, which waits until the
 * entrance is over and the genie is idle.
 */
#include "features/FeatureGameFixture.h"

namespace {

class GenieTest : public FeatureGameFixture {
protected:
    void playTable() {
        TableLayout layout;
        layout.stock = {5, 11, 11, 11};
        // Bundle 0 shows a 9, which does not follow the open 5, so tapping it is a wrong touch.
        // The other bundles show a 4 or a 6, so the table still has moves.
        layout.bundles = {{{9, 9}, {4, 1}, {6, 1}, {4, 1}, {6, 1}, {4, 1}, {6, 1}}};
        dealLayout(layout);
        startGame();
        ASSERT_NE(genie(), nullptr);
        ASSERT_TRUE(runUntil([this] { return genie()->getAnimationType() == kImmortalIdle; }, 5));
    }
};

TEST_F(GenieTest, RequestsBeforeTheAppearanceAreIgnoredThenItLightsTheClock) {
    TableLayout layout;
    layout.stock = {5, 11};
    layout.bundles = {{{9}, {9}, {9}, {9}, {9}, {9}, {9}}};
    dealLayout(layout);
    buildTable();
    ASSERT_NE(genie(), nullptr);
    EXPECT_FALSE(genie()->getAnimationValid());
    game()->immortalObjectUpdateState(kImmortalClickWrong);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalIdle);
    // The type already reads idle before the entrance, so the missing sound is what shows that the
    // request did nothing.
    EXPECT_EQ(timesPlayed("immortal_clickWrong.mp3"), 0u);
    // It comes on stage 0.1 s after the start, then lights the fires.
    step(0.2f);
    EXPECT_TRUE(genie()->getAnimationValid());
    EXPECT_EQ(genie()->getAnimationType(), kImmortalAppearStage);
    ASSERT_TRUE(
        runUntil([this] { return genie()->getAnimationType() == kImmortalLightFire; }, 3.0f));
    EXPECT_FALSE(timer()->getFire(1)->getFireSprite()->isVisible());
    ASSERT_TRUE(runUntil([] { return timesPlayed("immortal_fire.mp3") == 1; }, 3.0f));
    step(1.3f);
    for (int n = 1; n <= TimeObject::kFireCount; ++n)
        EXPECT_TRUE(timer()->getFire(n)->getFireSprite()->isVisible()) << "fire " << n;
    EXPECT_EQ(genie()->getAnimationType(), kImmortalIdle);
}

TEST_F(GenieTest, TheNervousGenieKeepsItsLoopThroughReactionsItIgnores) {
    playTable();
    game()->immortalObjectUpdateState(kImmortalTimeOut);
    ASSERT_TRUE(genie()->isNervousLoopPlaying());
    for (int ignored : {5, 10, 16, 13}) {
        game()->immortalObjectUpdateState(ignored);
        EXPECT_EQ(genie()->getAnimationType(), kImmortalTimeOut) << ignored;
        EXPECT_TRUE(genie()->isNervousLoopPlaying()) << ignored;
    }
    // A wrong touch on the table shakes the card but leaves the genie nervous.
    tapBundle(0);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalTimeOut);
    // One play in total shows that the ignored requests did not restart the loop, and no
    // stopEffect that they did not cut it.
    EXPECT_EQ(timesPlayed("immortal_nervous.mp3"), 1u);
    EXPECT_EQ(audio()->countOf("stopEffect"), 0u);
    EXPECT_EQ(timesPlayed("immortal_clickWrong.mp3"), 0u);
    // Time added calms it and the loop stops.
    game()->immortalObjectUpdateState(kImmortalIdleAgain);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalIdle);
    EXPECT_FALSE(genie()->isNervousLoopPlaying());
    EXPECT_EQ(audio()->countOf("stopEffect"), 1u);
}

TEST_F(GenieTest, AReactionPlaysOnceAndReturnsToIdle) {
    playTable();
    game()->immortalObjectUpdateState(kImmortalDoubleHit);
    game()->immortalObjectUpdateState(kImmortalDoubleHit);
    EXPECT_EQ(timesPlayed("immortal_combo.mp3"), 1u) << "the second request is ignored";
    // 26 frames at 1/18 s, then idle 0.1 s later.
    step(1.3f);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalDoubleHit);
    // The animation lasts 26/18 = 1.44 s and idle follows at about 1.54 s. The check at 1.3 s
    // falls before that, and this step moves on to 1.65 s.
    step(0.35f);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalIdle);
    game()->immortalObjectUpdateState(kImmortalDoubleHit);
    EXPECT_EQ(timesPlayed("immortal_combo.mp3"), 2u);
    // Another state taking over cancels the way back to idle.
    game()->immortalObjectUpdateState(kImmortalMeetKing);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalMeetKing);
    EXPECT_EQ(timesPlayed("immortal_surprise.mp3"), 1u);
}

}  // namespace
