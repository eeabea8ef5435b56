// The wallet HUD: the balances it shows, the energy countdown that drives the
// refill (on the director's frame clock), and its "+" buttons into the store.

#include "Store/EnergyObject.h"
#include "Store/HudBalanceObject.h"
#include "Store/StoreObject.h"
#include "Store/TimerLabel.h"
#include "Store/UserHud.h"
#include "Store/UserHudDelegate.h"
#include "orv/scene/LabelAtlas.h"
#include "store/StoreServerTest.h"

namespace {

// Counts how often the HUD reports that its store has opened and closed, so the two can be
// compared after each round.
class RecordingHudOwner : public UserHudDelegate {
public:
    void userHudRegisterFirstReponser(UserHud*) override { ++registered; }
    void userHudResignedFirstReponser(UserHud*) override { ++resigned; }
    int registered = 0;
    int resigned = 0;
};

// Puts a HUD on the logged-in scene and sets the energy record by hand, so a countdown can start
// from any value.
class UserHudTest : public StoreServerTest {
protected:
    UserHud* showHud() {
        UserHud* hud = UserHud::userHud();
        hud->setUserHudDelegate(&owner);
        scene->addChild(hud, 1000);
        return hud;
    }
    // Energy below the maximum with `seconds` to the next point.
    void energyCounting(int energy, int seconds) {
        // The record is filled in before the HUD is told, so that it sees energy, interval,
        // maximum and timer together. The interval of 600 is the length of the next countdown once
        // this one runs out.
        user()->userModelSetUserEnergy(energy);
        user()->userModelSetUserAddEnergyInterval(600);
        user()->userModelSetUserMaxEnergyCount(5);
        user()->userModelSetUserAddEnergyTimer(seconds);
        user()->userHudUpdate();
    }
    static std::string countdown(UserHud* hud) {
        return hud->getEnergyObject()->getTimerLabel()->getText();
    }
    // Moves the director's clock on, which is what the countdown follows; the inherited runFor()
    // waits through runUntil() instead.
    void play(float seconds) { orv::Director::getInstance()->runFor(seconds); }

    RecordingHudOwner owner;
};

// Minutes are not padded and seconds are: 125 is 2 * 60 + 5, so "2:05". Zero is still a time,
// unlike the "--:--" of a stopped countdown.
TEST_F(UserHudTest, TheCountdownIsWrittenAsMinutesAndTwoDigitSeconds) {
    struct Case {
        int seconds;
        const char* text;
    } const cases[] = {{125, "2:05"}, {130, "2:10"},  {59, "0:59"},
                       {9, "0:09"},   {600, "10:00"}, {0, "0:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimerLabel::timeText(c.seconds), c.text) << c.seconds;
}

// Energy above five still draws five hearts, so 7 shows 5; the extra energy has a number of its
// own. Taking the HUD off the scene must clear the user manager's pointer to it.
TEST_F(UserHudTest, ShowsTheRecordsBalancesAndAtMostFiveHearts) {
    UserHud* hud = showHud();
    EXPECT_EQ(user()->getUserHud(), hud);
    EXPECT_EQ(hud->getCoinObject()->getBalanceLabel()->getString(), "2000");
    EXPECT_EQ(hud->getDiamondObject()->getBalanceLabel()->getString(), "20");
    for (int energy : {0, 3, 5, 7}) {
        user()->userModelSetUserEnergy(energy);
        user()->userHudUpdate();
        EXPECT_EQ(hud->getEnergyObject()->getHeartCount(), std::min(energy, 5)) << energy;
    }
    user()->userModelSetUserExtraEnergyCount(4);
    user()->userHudUpdate();
    EXPECT_EQ(hud->getEnergyObject()->getAdditionEnergyLabel()->getString(), "4");
    scene->removeChild(hud, true);
    EXPECT_EQ(user()->getUserHud(), nullptr) << "a HUD off the stage is no longer told";
}

TEST_F(UserHudTest, TheCountdownRefillsOnePointAndCarriesOverAPauseAndANewHud) {
    UserHud* hud = showHud();
    energyCounting(3, 125);
    EXPECT_EQ(countdown(hud), "2:05");
    // The extra 0.05 seconds put the clock safely past the fifth tick, so the check does not
    // depend on how frames fall.
    play(5.05f);
    EXPECT_EQ(countdown(hud), "2:00");
    EXPECT_EQ(user()->userModelGetUserAddEnergyTimer(), 120) << "written back every second";
    // A refresh does not restart a running countdown.
    user()->userHudUpdate();
    EXPECT_EQ(countdown(hud), "2:00");

    // Paused, nothing counts.
    orv::Director::getInstance()->pause();
    play(30.0f);
    orv::Director::getInstance()->resume();
    EXPECT_EQ(user()->userModelGetUserAddEnergyTimer(), 120);

    // The next HUD (another scene, or the app started again from the same
    // record) goes on from what was written back.
    scene->removeChild(hud, true);
    // No HUD is on the stage for these ten seconds, so nothing counts and the new one starts from
    // the stored 120.
    play(10.0f);
    hud = showHud();
    play(0.05f);
    EXPECT_EQ(countdown(hud), "2:00");

    // The remaining 120 seconds run out: energy goes from 3 to 4, still below 5, so a full
    // interval of 600 begins.
    play(120.0f);
    EXPECT_EQ(user()->userModelGetUserEnergy(), 4) << "one point when it ran out";
    EXPECT_EQ(hud->getEnergyObject()->getHeartCount(), 4);
    EXPECT_EQ(countdown(hud), "10:00") << "and it starts again below the maximum";
    play(600.0f);
    EXPECT_EQ(user()->userModelGetUserEnergy(), 5);
    EXPECT_EQ(countdown(hud), "--:--");
    // Longer than a whole interval, so a countdown still running at the maximum would have added a
    // sixth point.
    play(700.0f);
    EXPECT_EQ(user()->userModelGetUserEnergy(), 5) << "nothing is added at the maximum";
}

// The update must stop the running countdown without treating it as finished. Only 20 seconds were
// left, so the 60 played at the end would bring energy to 6 if it went on.
TEST_F(UserHudTest, ReachingTheMaximumAnotherWayStopsTheCountdownWithoutAPoint) {
    UserHud* hud = showHud();
    energyCounting(4, 30);
    play(10.05f);
    EXPECT_EQ(countdown(hud), "0:20");
    // A purchase brought energy to the maximum.
    user()->userModelSetUserEnergy(5);
    user()->userHudUpdate();
    EXPECT_EQ(countdown(hud), "--:--");
    EXPECT_FALSE(hud->getEnergyObject()->getTimerLabel()->getTimerRunning());
    play(60.0f);
    EXPECT_EQ(user()->userModelGetUserEnergy(), 5);
}

// With the buttons off, a tap neither opens a store nor tells the owner. With them on, each round
// opens one on the button's tab and closes it again.
TEST_F(UserHudTest, ThePlusButtonsOpenTheStoreOnTheirTabOnlyWhileValid) {
    UserHud* hud = showHud();
    play(0.05f);
    hud->setBtnValid(false);
    tap(hud->getCoinObject()->getBuyItem());
    EXPECT_EQ(hud->getStoreObject(), nullptr);
    EXPECT_EQ(owner.registered, 0);

    hud->setBtnValid(true);
    struct Case {
        orv::Node* button;
        int tab;
    } const cases[] = {{hud->getCoinObject()->getBuyItem(), 1},
                       {hud->getEnergyObject()->getBuyItem(), 2},
                       {hud->getDiamondObject()->getBuyItem(), 3}};
    int opened = 0;
    for (const Case& c : cases) {
        tap(c.button);
        ASSERT_NE(hud->getStoreObject(), nullptr) << c.tab;
        EXPECT_EQ(hud->getStoreObject()->getCurTab(), c.tab);
        EXPECT_EQ(hud->getStoreObject()->getUserHud(), nullptr) << "the store uses this HUD";
        EXPECT_EQ(owner.registered, ++opened);
        ASSERT_TRUE(runUntil([&] { return hud->getStoreObject()->isShown(); }));
        tap(hud->getStoreObject()->getCloseButton());
        // The HUD must have let go of this store before the next round taps another button.
        ASSERT_TRUE(runUntil([&] { return hud->getStoreObject() == nullptr; }));
        EXPECT_EQ(owner.resigned, opened);
    }
}

// The store makes its own HUD when none is there. Its buttons are off, as they would open a store
// from within the store, and it becomes the one the user manager updates.
TEST_F(UserHudTest, AStoreWithoutAHudBringsOneWithoutButtons) {
    StoreObject* store = StoreObject::create(1);
    scene->addChild(store);
    auto* hud = dynamic_cast<UserHud*>(store->getUserHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->getBtnValid());
    play(0.05f);
    EXPECT_EQ(user()->getUserHud(), hud);
}

}  // namespace
