/*
 * Plays the guided games with a bot that makes the move the current step asks for, and checks
 * which touches a step takes, the order of the steps and when the clock stands. A test usually
 * opens a game at a given step of the level count, plays to the step it is about, then compares
 * the state before and after a touch or a wait. The tutorial manager is a singleton, so it is
 * destroyed after each test, and tests that play several games also take down the game manager and
 * the director in between. The last tests cover the props panel that comes before a game and a
 * finish read back from the settings.
 */
#include "features/FeatureGameFixture.h"

#include "TutorialManager/TutorialManager.h"
#include "TutorialManager/TutorialObject.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserObject/PropsObjectV2.h"
#include "orv/widgets/MenuItem.h"

namespace {

// A point on the table that holds no card.
const orv::Point kEmptyTable(240, 175);

class TutorialTest : public FeatureGameFixture {
protected:
    // The tutorial manager goes before the base fixture takes down the rest, so no step index or
    // collect count reaches the next test.
    void TearDown() override {
        TutorialManager::destroyInstance();
        FeatureGameFixture::TearDown();
    }

    // A new player at guided game `step`, the scene built and the scenery
    // slid in.
    void openTutorial(int step) {
        // The user is set up before the table is built, so the scene finds a new player at this
        // step when it is created.
        UserManager* user = UserManager::sharedUserManager();
        user->userModelSetUserIsNew(true);
        user->userModelSetUserCurTaskLevelCount(step);
        dealLevel(step);
        buildTable();
    }

    TutorialManager* tutorial() const { return TutorialManager::getInstance(); }
    TutorialObject* guide() const { return tutorial()->getTutorialObject(); }
    int index() const { return tutorial()->getTutorialIndex(); }

    // Plays as the step asks (the table bot) until `done`, noting every
    // step index seen.
    bool playUntil(const std::function<bool()>& done, float seconds) {
        TableBot::Outcome outcome;
        // Time is counted in frames stepped, not by a real clock. The index is noted before the
        // goal is tested, so the step that meets the goal is in the list too.
        for (float t = 0; t < seconds; t += TableBot::kFramesPerMove * kFrame) {
            noteIndex();
            if (done())
                return true;
            // True from the bot ends the play even if time is left; whether that is a success is
            // still up to the goal.
            if (TableBot::playOneMove(outcome))
                return done();
            stepFrames(TableBot::kFramesPerMove);
        }
        // The last frames stepped may have met the goal just as the time ran out.
        return done();
    }
    // Plays until step `wanted` waits for the player (its confirm button
    // shows, or the move it asks for may be made), then lets the table
    // settle.
    bool playToStep(int wanted) {
        // The index alone is not enough, as a step can be current before it accepts a move. The
        // match is exact, so a step that has already gone by is not found and the result is false.
        return playUntil(
                   [this, wanted] {
                       return index() == wanted &&
                              tutorial()->expectedMove() != kTutorialExpectNothing;
                   },
                   120.0f) &&
               runUntil([this] { return tableIdle(); }, 5.0f);
    }
    // Adds an index only when it differs from the last one: 1, 1, 2, 2, 3 is kept as 1, 2, 3, and
    // a fall back to an earlier step would show as a further entry. It samples once per bot move,
    // so a step shorter than that could go by unnoted.
    void noteIndex() {
        if (TutorialManager::hasInstance() && guide() && (seen.empty() || seen.back() != index()))
            seen.push_back(index());
    }

    // What a touch may change.
    struct Snapshot {
        std::vector<int> tops;
        std::vector<int> slots;
        int stock;
        int index;
        int score;
        // A field added to the struct has to be compared here as well, or a touch could change it
        // without any row failing.
        bool operator==(const Snapshot& o) const {
            return tops == o.tops && slots == o.slots && stock == o.stock && index == o.index &&
                   score == o.score;
        }
    };
    Snapshot snapshot() const {
        // The values must stay in the order of the members: stock, index and score are all ints,
        // so a swap would still compile. A missing score object counts as 0.
        return {topKinds(),
                {slotKind(0), slotKind(1), slotKind(2)},
                stockLeft(),
                index(),
                score() ? score()->getCurScore() : 0};
    }

    // The lowest matching bundle, or -1 when no top card can be collected.
    int collectableBundle() const {
        for (int i = 0; i < 7; ++i) {
            if (bundle(i) && bundle(i)->canCollectTopCard())
                return i;
        }
        return -1;
    }
    int stuckBundle() const {
        for (int i = 0; i < 7; ++i) {
            // A top card is required, so that a cleared bundle does not pass for a stuck one.
            if (bundle(i) && bundle(i)->getTopCard() && !bundle(i)->canCollectTopCard())
                return i;
        }
        return -1;
    }

    enum TouchKind { kTapEmpty, kTapStuckCard, kTapCollectable, kTapStock, kSwipe };
    // A failed ASSERT leaves only this helper and the caller goes on, but the test is still marked
    // as failed.
    void touch(TouchKind kind) {
        switch (kind) {
            case kTapEmpty:
                tapAt(kEmptyTable);
                break;
            case kTapStuckCard:
                ASSERT_GE(stuckBundle(), 0);
                tapBundle(stuckBundle());
                break;
            case kTapCollectable:
                ASSERT_GE(collectableBundle(), 0);
                tapBundle(collectableBundle());
                break;
            case kTapStock:
                tapStock();
                break;
            case kSwipe:
                swipe(kEmptyTable, 100);
                break;
        }
    }

    // Filled only while playUntil runs; a plain runUntil adds nothing. A test that plays a second
    // game has to clear it first.
    std::vector<int> seen;
};

TEST_F(TutorialTest, EachStepTakesTheTouchItAsksForAndIgnoresTheRest) {
    struct Row {
        int game, step;
        TouchKind touch;
        bool taken;
    };
    // Rows of one step run in order, from a fresh game; the taken touch
    // comes last.
    const Row rows[] = {
        {-4, 2, kTapCollectable, false}, {-4, 2, kTapStock, false},
        {-4, 2, kSwipe, false},          {-4, 3, kTapStuckCard, false},
        {-4, 3, kTapStock, false},       {-4, 3, kSwipe, false},
        {-4, 3, kTapEmpty, false},       {-4, 3, kTapCollectable, true},
        {-4, 6, kTapStuckCard, false},   {-4, 6, kTapEmpty, false},
        {-4, 6, kTapStock, true},        {-3, 1, kTapCollectable, false},
        {-3, 3, kTapStock, false},       {-3, 3, kTapStuckCard, false},
        {-3, 3, kSwipe, true},
    };
    // 0 means that no game is open yet, which works because the rows use negative game numbers.
    int openGame = 0, openStep = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE("game " + std::to_string(row.game) + " step " + std::to_string(row.step) +
                     " touch " + std::to_string(row.touch));
        // Rows with the same game and step share one game: at game -4, step 3 four touches are
        // ignored before the fifth is taken. That one moves the index on, so a row after it would
        // no longer meet step 3.
        if (row.game != openGame || row.step != openStep) {
            if (openGame != 0) {
                GameManager::cleanGameManager();
                orv::Director::destroyInstance();
            }
            openTutorial(row.game);
            openGame = row.game;
            openStep = row.step;
            ASSERT_TRUE(playToStep(row.step));
            // The table has been dealt.
            step(3.0f);
        }
        // Taken after the table has settled, so that cards still being dealt are not mistaken for
        // an effect of the touch.
        const Snapshot before = snapshot();
        touch(row.touch);
        step(1.0f);
        if (row.taken) {
            // Only a later step is required, not the very next one, since a second has passed
            // since the touch.
            EXPECT_GT(index(), row.step);
        } else {
            EXPECT_TRUE(snapshot() == before) << "the touch changed the game";
        }
    }
}

TEST_F(TutorialTest, BothGuidedGamesPlayToTheirEndThroughEveryStep) {
    openTutorial(kTutorialFirstGame);
    ASSERT_NE(guide(), nullptr);
    // The index ends one past this count: 12 against 11 here, and 4 against 3 in the second game.
    EXPECT_EQ(tutorial()->getTutorialCount(), 11);
    ASSERT_TRUE(playUntil([this] { return game() && game()->getGameEndResultStored(); }, 900.0f));
    // Every step of the first game, in order: the joker came at index 9
    // and treasures waited at the end.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(tutorial()->getIsCompleteKeyTutorial());
    GameManager::cleanGameManager();
    orv::Director::destroyInstance();

    // Without this the second list would still begin with the twelve entries of the first game.
    seen.clear();
    openTutorial(kTutorialSecondGame);
    EXPECT_EQ(tutorial()->getTutorialCount(), 3);
    ASSERT_TRUE(playUntil([this] { return game() && game()->getGameEndResultStored(); }, 900.0f));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(tutorial()->getIsCompleteKeyTutorial());
    EXPECT_FALSE(record()->getGameTutorialRestart());
}

TEST_F(TutorialTest, TheSecondGameStopsForTheTimeLineAfterFourCollects) {
    openTutorial(kTutorialSecondGame);
    ASSERT_TRUE(playToStep(1));
    // Before the confirm the clock is not in and nothing moves.
    EXPECT_EQ(tutorial()->expectedMove(), kTutorialExpectConfirm);
    ASSERT_TRUE(playToStep(2));
    EXPECT_EQ(tutorial()->getCollectionCards(), 4);
    step(0.5f);
    EXPECT_TRUE(game()->getGamePause());
    const int time = timer()->getCurTime();
    step(3.0f);
    EXPECT_EQ(timer()->getCurTime(), time) << "the clock stands while the step shows";
    // Playing on makes the move that step 2 waits for, and that lifts the pause.
    ASSERT_TRUE(playToStep(3));
    EXPECT_FALSE(game()->getGamePause());
}

TEST_F(TutorialTest, RunningOutOfTimeEarlyInTheSecondGameMarksItForARestart) {
    openTutorial(kTutorialSecondGame);
    // The 60-second step confirmed, the clock runs and the player may
    // collect.
    ASSERT_TRUE(playUntil(
        [this] { return index() == 1 && tutorial()->getTouchValid() && inputEnabled(); }, 20.0f));
    // Nobody plays from here on, as runUntil only lets time pass. The collects therefore cannot
    // reach the four that bring step 2, and the game ends with the index at 1.
    timer()->setTime(2);
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 5.0f));
    EXPECT_EQ(index(), 1);
    EXPECT_TRUE(record()->getGameTutorialRestart());
}

TEST_F(TutorialTest, ThePropsLessonsOpenThePropsPanelBeforeTheGame) {
    for (int step : {kTutorialProps, kTutorialKey}) {
        SCOPED_TRACE(step);
        UserManager* user = UserManager::sharedUserManager();
        user->userModelSetUserIsNew(true);
        user->userModelSetUserCurTaskLevelCount(step);
        dealLevel(step);
        // Opens the scene without waiting for a table as openTutorial does, since the panel holds
        // the table back.
        openCurtain();
        PropsObjectV2* panel = game()->getPropsObjectV2();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(game()->getFlopObject(), nullptr) << "the game waits for the panel";
        // The button's position is read only once the panel rests; during the flight the tap could
        // miss it.
        ASSERT_TRUE(runUntil([panel] { return !panel->isFlying(); }, 3.0f));
        orv::MenuItem* start = panel->getStartItem();
        tapAt(start->convertToWorldSpace(
            orv::Point(start->getContentSize().width / 2, start->getContentSize().height / 2)));
        ASSERT_TRUE(runUntil([this] { return inputEnabled() && tableIdle(); }, 20.0f))
            << "the game opens for play after the panel";
        EXPECT_EQ(game()->getPropsObjectV2(), nullptr);
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
    }
}

TEST_F(TutorialTest, AFinishedTutorialIsNeverShownAgain) {
    // The loading scene stores the finish once the player is past the key
    // game; the settings are read back from disk as after a relaunch.
    orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kIsTutorialComplete, true);
    // Flushing writes the flag to disk, and destroying the object drops the copy in memory, so the
    // next access has to load the file.
    orv::UserDefault::getInstance()->flush();
    orv::UserDefault::destroyInstance();
    // A manager made before the flag was stored must not be the one that the new game asks.
    TutorialManager::destroyInstance();
    // Even a record that still calls the player new gets an ordinary game.
    openTutorial(kTutorialFirstGame);
    EXPECT_EQ(tutorial()->getStepIndex(), kTutorialNone);
    EXPECT_EQ(game()->getTutorialObject(), nullptr);
    ASSERT_TRUE(runUntil([this] { return inputEnabled() && tableIdle(); }, 10.0f));
    // The clock is in without any confirm, unlike in the second guided game, where step 1 holds it
    // back.
    EXPECT_TRUE(timer()->isVisible());
}

}  // namespace
