// The controller's calls into the tutorial (TutorialObject, TutorialManager):
// starting a guided game, going on when a step is confirmed, and telling the
// guide about the player's collects, flops and jokers. Outside a guided game
// each call does nothing.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/TimeObject.h"
#include "HelperClass/Date.h"
#include "TutorialManager/TutorialManager.h"
#include "TutorialManager/TutorialObject.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserObject/PropsObjectV2.h"

namespace {

// The second guided game, whose end completes the key step.
constexpr int kKeyTutorialLevel = -3;
constexpr float kNextStepDelay = 0.1f;
// The second game's count of collects before the time-line step.
constexpr int kCollectsBeforeTimeLine = 4;
constexpr int kPropsPanelZOrder = 1000;

UserManager* user() {
    return UserManager::sharedUserManager();
}

TutorialManager* tutorial() {
    return TutorialManager::getInstance();
}

}  // namespace

// hasInstance is asked before tutorial(), so without a manager getInstance is not called from
// here. A true result also means tutorialObject_ is set, which is why methods that pass this check
// use the guide without a null check of their own.
bool GameManager::isTutorialStep(int step) const {
    return tutorialObject_ && TutorialManager::hasInstance() && tutorial()->getStepIndex() == step;
}

void GameManager::tutorialObjectInit() {
    if (!gameLayer_ || tutorialObject_)
        return;
    TutorialObject* guide = TutorialObject::createTutorialObject();
    if (!guide)
        return;
    gameLayer_->addChild(guide, TutorialObject::kZOrder);
    setTutorialObject(guide);
    // Both sides must know the same guide: this class calls it through tutorialObject_, the
    // manager through its own pointer.
    tutorial()->setTutorialObject(guide);
}

// Takes one of three ways by the step index: the two guided games get a guide and a table with
// some slots hidden, the props and key steps put up a panel first, and any other step starts the
// game at once.
void GameManager::tutorialStartGame() {
    TutorialManager::preloadTutorialData();
    const int step = tutorial()->getStepIndex();
    if (step == kTutorialFirstGame || step == kTutorialSecondGame) {
        tutorialObjectInit();
        initGameObject();
        // Has to come after initGameObject, as the flop object must be there to hide its slots.
        // tutorialStartClock shows them again with the same argument.
        if (flopObject_)
            flopObject_->hideSomeSlotCards(1);
        environmentObjectStartMove();
        return;
    }
    if ((step == kTutorialProps || step == kTutorialKey) && gameLayer_) {
        // stand-in: the guide's props and key lessons on this panel; the
        // game then starts like any other.
        tutorial()->setStepIndex(kTutorialNone);
        PropsObjectV2* panel = PropsObjectV2::create();
        // With a panel up the method returns before initGameObject, leaving this object as the
        // panel's delegate. If create fails, control falls through to the ordinary start below,
        // with the step already set to kTutorialNone.
        if (panel) {
            panel->setDelegate(this);
            gameLayer_->addChild(panel, kPropsPanelZOrder);
            setPropsObjectV2(panel);
            panel->runAppearActionStart();
            return;
        }
    }
    initGameObject();
    environmentObjectStartMove();
}

// The first game only starts the guide here; its cards are dealt when tutorialComplete gets index
// 1. The second game deals straight away, through index 0.
void GameManager::tutorialSceneryArrived() {
    const int step = tutorial()->getStepIndex();
    if (step == kTutorialFirstGame) {
        tutorial()->tutorialStart();
    } else if (step == kTutorialSecondGame) {
        tutorial()->tutorialStart();
        tutorialComplete(kTutorialSecondGame, 0);
    } else {
        gameStateStart();
    }
}

// `step` is handed on to the bundles' move and is no tutorial step: the first game passes 0.15,
// the second 0.2.
void GameManager::tutorialDealTable(float step) {
    bundleObjectBeginMoveDown(step);
    if (flopObject_) {
        flopObject_->runAppearActionStart(1.0f);
        flopObject_->flopFirstCard(1.5f);
    }
}

// Shared by both guided games once their opening steps are confirmed. Touch is switched off while
// the clock comes in, and the game's start time is taken now, so time spent reading the earlier
// steps is not counted in it.
void GameManager::tutorialStartClock(float timerDelay) {
    commonInterfaceHandleUserTouch(false);
    user()->gameModelSetGameTimeStart(Date::nowDate()->getTime_t());
    if (flopObject_)
        flopObject_->showSomeSlotCards(1);
    timeObjectRunAppearActionStart(timerDelay);
    immortalObjectRunAppearActionStart(0.5f);
}

// Carries on after the guide's step `index` of game `step` is confirmed; an index without a case
// changes nothing. The delayed calls capture the guide pointer by value, so they go to this guide
// even if tutorialObject_ changes meanwhile.
void GameManager::tutorialComplete(int step, int index) {
    TutorialObject* guide = tutorialObject_;
    if (!guide)
        return;
    if (step == kTutorialFirstGame) {
        switch (index) {
            case 1:
                tutorialDealTable(0.15f);
                guide->delayShowTutorialScene(0.5f, [guide] { guide->showGameRuleDescription(); });
                return;
            case 2:
                // Play opens here, but with the flop barred: the player has to make the collects
                // the guide asks for. tutorialObjectAfterCollect lifts the bar at index 5.
                gamePause_ = false;
                gameEnd_ = false;
                commonInterfaceHandleUserTouch(true);
                canClickFlopObject_ = false;
                guide->delayShowTutorialScene(
                    kNextStepDelay, [guide] { guide->showRemindPlayerCollectionCard1(); });
                return;
            case 9:
                canClickFlopObject_ = true;
                tutorialStartClock(0.3f);
                return;
            default:
                return;
        }
    }
    if (step == kTutorialSecondGame) {
        switch (index) {
            case 0:
                tutorialDealTable(0.2f);
                return;
            case 1:
                canClickFlopObject_ = false;
                tutorialStartClock(0.3f);
                return;
            case 2:
                // Undoes the pause that tutorialObjectCardLanded set for the time-line step; both
                // the flag and the clock must be released.
                gamePause_ = false;
                if (timeObject_)
                    timeObject_->resumeTime();
                canClickFlopObject_ = true;
                guide->delayShowTutorialScene(kNextStepDelay,
                                              [guide] { guide->showTutorial2_ClickFlopObject(); });
                return;
            default:
                return;
        }
    }
}

// True tells the caller that the first guided game has been handled here; false means nothing was
// done.
bool GameManager::tutorialTimerCameIn() {
    if (!isTutorialStep(kTutorialFirstGame))
        return false;
    // The first game brings in only the score panel and the hints.
    gamePause_ = false;
    gameEnd_ = false;
    commonInterfaceHandleUserTouch(false);
    scoreObjectRunAppearActionStart(0.2f);
    tipObjectRunAppearActionStart(4.0f);
    commonShowStartGameNotification();
    return true;
}

// The index is to be read before a move and passed to tutorialObjectAfterCollect or
// tutorialObjectAfterFlop, since both choose by the step the move was made in and then set the
// next one.
int GameManager::tutorialIndexBeforeMove() const {
    return tutorialObject_ && TutorialManager::hasInstance() ? tutorial()->getTutorialIndex() : 0;
}

void GameManager::tutorialObjectAfterCollect(int index) {
    if (!isTutorialStep(kTutorialFirstGame))
        return;
    TutorialObject* guide = tutorialObject_;
    TutorialManager* manager = tutorial();
    // A flop the guide let through (nothing could go) is over.
    if (index <= 8 && index != 6)
        canClickFlopObject_ = false;
    // Collects lead 3 to 4, 4 to 5 and 5 to 6; the flop at 6 leads to 7 in
    // tutorialObjectAfterFlop, and the next collect takes 7 to 8. The index is set before the
    // delayed scene, so it is already the new one while the scene is pending.
    switch (index) {
        case 3:
            manager->setTutorialIndex(4);
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showRemindPlayerCollectionCard2(); });
            break;
        case 4:
            manager->setTutorialIndex(5);
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showRemindPlayerCollectionCard3(); });
            break;
        case 5:
            manager->setTutorialIndex(6);
            // The test above has just barred the flop for index 5, so it must be opened again
            // after it: the next thing asked of the player is a flop.
            canClickFlopObject_ = true;
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showRemindPlayerClickFlopObject(); });
            break;
        case 7:
            manager->setTutorialIndex(8);
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showRemindPlayerGoodJob(); });
            break;
        case 10:
            manager->setTutorialIndex(11);
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showHideRemindPlayerJoker(); });
            break;
        default:
            break;
    }
}

void GameManager::tutorialObjectAfterFlop(int index, bool swipe) {
    TutorialObject* guide = tutorialObject_;
    if (isTutorialStep(kTutorialFirstGame)) {
        TutorialManager* manager = tutorial();
        if (index == 6) {
            manager->setTutorialIndex(7);
            canClickFlopObject_ = false;
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showRemindPlayerCollectionCard4(); });
        } else if (index == 10) {
            // The same change as case 10 of tutorialObjectAfterCollect: whichever move comes
            // first, collect or flop, hides the joker reminder.
            manager->setTutorialIndex(11);
            guide->delayShowTutorialScene(kNextStepDelay,
                                          [guide] { guide->showHideRemindPlayerJoker(); });
        } else if (index <= 8) {
            // A flop at another index up to 8 uses up the permission; from 9 on flops stay as they
            // are.
            canClickFlopObject_ = false;
        }
        return;
    }
    // Only a swipe counts as having learned this step; a flop made another way leaves index 3 and
    // the reminder in place.
    if (isTutorialStep(kTutorialSecondGame) && swipe && index == 3) {
        tutorial()->setTutorialIndex(4);
        guide->showTutorial2_HideRemindClickFlopObject();
    }
}

void GameManager::tutorialObjectCardLanded() {
    if (!isTutorialStep(kTutorialSecondGame))
        return;
    TutorialManager* manager = tutorial();
    // Cards landing while a step is on show, or after the game has ended, are not counted.
    if (manager->getTutorialIndex() != 1 || !manager->getTouchValid() || gameEnd_)
        return;
    manager->setCollectionCards(manager->getCollectionCards() + 1);
    // Testing for equality makes the step appear once: counts 1 to 3 return, 4 goes on, and 5 or
    // more would return again.
    if (manager->getCollectionCards() != kCollectsBeforeTimeLine)
        return;
    tutorialObject_->showTutorial2_TimeLineAbility();
    runAfter(0.3f, [this] {
        // Not when the step was confirmed meanwhile.
        TutorialManager* now = tutorial();
        // The state is read afresh because 0.3 s have passed. Pausing after the step was confirmed
        // would leave the game stopped, as the confirmation that resumes it has already been
        // handled.
        if (gameEnd_ || now->getTutorialIndex() != 2 || now->getTouchValid())
            return;
        gamePause_ = true;
        if (timeObject_)
            timeObject_->pauseTime();
    });
}

void GameManager::tutorialObjectTimeRanOut() {
    // Index 0 or 1 means the time-line step was not reached before the clock ran out; from 2 on no
    // restart is marked.
    if (isTutorialStep(kTutorialSecondGame) && tutorial()->getTutorialIndex() <= 1)
        user()->gameModelSetGameTutorialRestart(true);
}

void GameManager::tutorialCheckKeyTutorialComplete() {
    // The step is the guided game's level; without the mark the loading
    // scene would replay a tutorial level the server no longer deals once
    // the player is past it.
    if (user()->userModelGetUserIsNew() && user()->gameModelGetGameLevelTag() == kKeyTutorialLevel)
        tutorial()->setIsCompleteKeyTutorial(true);
}

void GameManager::tutorialObjectJokerAppeared(BundleObject* bundle) {
    static_cast<void>(bundle);
    if (!isTutorialStep(kTutorialFirstGame))
        return;
    TutorialManager* manager = tutorial();
    // Index 9 is the step whose confirmation starts the clock, so a joker that appears earlier in
    // the first game is passed over.
    if (manager->getTutorialIndex() == 9 && manager->getTouchValid())
        tutorialObject_->showRemindPlayerJokerAbility();
}

void GameManager::tutorialObjectShowTreasureHighlight() {
    if (!isTutorialStep(kTutorialFirstGame))
        return;
    TutorialObject* guide = tutorialObject_;
    guide->delayShowTutorialScene(0.2f, [guide] { guide->showHighLightCollectionTreasure(); });
}
