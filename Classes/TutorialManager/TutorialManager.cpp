/*
 * Keeps the place in the guided game and decides, touch by touch, whether the guide claims it and
 * whether the game gets it. preloadTutorialData() picks the guided game from the player's level,
 * tutorialStart() shows its first step through the registered guide, and
 * tutorialFinishedCallback() reports a confirmed step to the game manager. For a claimed touch,
 * tutorialTouchBegan() sets passingTouch_ and passEnd_, which the moved and ended handlers then
 * obey.
 */
#include "TutorialManager/TutorialManager.h"

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "TutorialManager/TutorialObject.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "orv/services/UserDefault.h"

namespace {

TutorialManager* instance = nullptr;

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

// The first game's steps that guide each move; later ones let the game
// take its touches.
constexpr int kLastGuidedIndex = 8;
constexpr int kFlopStep = 6;
constexpr int kJokerStep = 10;
constexpr int kSwipeStep = 3;

// Index 6 is left out because it asks for the stock instead of a card on the table.
bool isCollectStep(int index) {
    return index == 3 || index == 4 || index == 5 || index == 7 || index == 8;
}

}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (!instance)
        instance = new TutorialManager();
    return instance;
}

// The next getInstance() starts from the member defaults, with no guided game, until
// preloadTutorialData() runs again.
void TutorialManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool TutorialManager::hasInstance() {
    return instance != nullptr;
}

int TutorialManager::tutorialCountFor(int step) {
    switch (step) {
        case kTutorialFirstGame:
            return 11;
        case kTutorialSecondGame:
        case kTutorialProps:
            return 3;
        case kTutorialKey:
        case kTutorialLast:
            return 1;
        default:
            return 0;
    }
}

void TutorialManager::preloadTutorialData() {
    TutorialManager* manager = getInstance();
    manager->tutorialObject_ = nullptr;
    manager->touchValid_ = false;
    manager->collectionCards_ = 0;
    manager->passingTouch_ = false;
    const int level = UserManager::sharedUserManager()->userModelGetUserCurTaskLevelCount();
    // A player who finished the tutorial on this device never sees it again,
    // even when the record still calls the player new.
    const bool finished =
        orv::UserDefault::getInstance()->getBoolForKey(settings_keys::kIsTutorialComplete, false);
    // Guided levels run from -4 to 0, so level 1 and above ends up here with kTutorialNone, which
    // makes tutorialTouchBegan() leave touches unclaimed.
    if (finished || level < kTutorialFirstGame || level > kTutorialLast) {
        manager->stepIndex_ = kTutorialNone;
        return;
    }
    manager->stepIndex_ = level;
    manager->tutorialCount_ = tutorialCountFor(level);
    manager->tutorialIndex_ = 1;
}

void TutorialManager::tutorialStart() {
    TutorialObject* guide = tutorialObject_;
    if (!guide)
        return;
    if (stepIndex_ == kTutorialFirstGame) {
        guide->showWelcomeScene();
    } else if (stepIndex_ == kTutorialSecondGame) {
        // The delay runs as an action on the guide itself, so the captured pointer is used only
        // while the guide is running its actions.
        guide->delayShowTutorialScene(1.3f, [guide] { guide->showTutorial2_60sToPlayGame(); });
    }
}

void TutorialManager::tutorialFinishedCallback() {
    if (GameManager* manager = game())
        manager->tutorialComplete(stepIndex_, tutorialIndex_);
}

bool TutorialManager::stepTakesTouch(orv::Touch* touch) const {
    GameManager* manager = game();
    if (!manager)
        return false;
    if (!isCollectStep(tutorialIndex_))
        return false;
    BundleObject* bundle = manager->bundleObjectForTouch(touch);
    if (bundle && bundle->canCollectTopCard())
        return true;
    // Nothing on the table can go: the stock may be touched, so the game
    // can always go on.
    FlopObject* flop = manager->getFlopObject();
    if (!manager->bundleObjectCanCollectCard() && flop && flop->containsTouchLocation(touch) &&
        flop->getCurFlopCardCount() > 0) {
        // This query also changes the game: the stock is opened here, before tutorialTouchBegan()
        // hands the touch on.
        manager->setCanClickFlopObject(true);
        return true;
    }
    return false;
}

bool TutorialManager::tutorialTouchBegan(orv::Touch* touch) {
    passingTouch_ = false;
    passEnd_ = false;
    if (stepIndex_ == kTutorialNone)
        return false;
    // True with passingTouch_ still false claims the touch and drops it. The props and key games
    // leave it unclaimed instead.
    if (!touchValid_)
        return stepIndex_ != kTutorialProps && stepIndex_ != kTutorialKey;
    GameManager* manager = game();
    if (!manager)
        return false;
    switch (stepIndex_) {
        case kTutorialFirstGame:
            // Tested before the range check below, since 10 is past the last guided index and
            // would otherwise be left unclaimed.
            if (tutorialIndex_ == kJokerStep) {
                passingTouch_ = passEnd_ = manager->touchBegan(touch);
                return true;
            }
            if (tutorialIndex_ > kLastGuidedIndex)
                return false;
            if (tutorialIndex_ == kFlopStep) {
                // A tap on the stock or a swipe anywhere; a tap elsewhere
                // does nothing.
                FlopObject* flop = manager->getFlopObject();
                // The start is passed on wherever it lands, so that a swipe can begin anywhere.
                // The end follows only if the touch began on the stock, which is what makes a tap
                // elsewhere do nothing.
                passingTouch_ = manager->touchBegan(touch);
                passEnd_ = passingTouch_ && flop && flop->containsTouchLocation(touch);
                return true;
            }
            if (stepTakesTouch(touch))
                passingTouch_ = passEnd_ = manager->touchBegan(touch);
            // Any other touch is swallowed without effect.
            return true;
        case kTutorialSecondGame:
            if (tutorialIndex_ == kSwipeStep) {
                // Only the swipe flops; a tap anywhere does nothing.
                passingTouch_ = manager->touchBegan(touch);
                return true;
            }
            return false;
        case kTutorialProps:
            passingTouch_ = passEnd_ = manager->touchBegan(touch);
            return true;
        default:
            return manager->touchBegan(touch);
    }
}

void TutorialManager::tutorialTouchMoved(orv::Touch* touch) {
    GameManager* manager = game();
    // touchValid_ is read again because a step shown in the middle of a touch may have closed the
    // table since it began.
    if (passingTouch_ && touchValid_ && manager)
        manager->touchMoved(touch);
}

void TutorialManager::tutorialTouchEnded(orv::Touch* touch) {
    GameManager* manager = game();
    if (passingTouch_ && passEnd_ && touchValid_ && manager)
        manager->touchEnded(touch);
    passingTouch_ = false;
    passEnd_ = false;
}

TutorialExpectedMove TutorialManager::expectedMove() const {
    if (stepIndex_ == kTutorialNone || !tutorialObject_)
        return kTutorialExpectAnyMove;
    // The order of these tests matters: a confirm step usually holds touches too, and must answer
    // kTutorialExpectConfirm before the touchValid_ test can answer kTutorialExpectNothing.
    if (tutorialObject_->isWaitingForConfirm())
        return kTutorialExpectConfirm;
    // A button that exists but is not waiting is still fading in, so there is nothing to press
    // yet.
    if (tutorialObject_->getConfirmItem())
        return kTutorialExpectNothing;
    if (!touchValid_)
        return kTutorialExpectNothing;
    if (stepIndex_ == kTutorialFirstGame) {
        if (isCollectStep(tutorialIndex_))
            return kTutorialExpectCollect;
        if (tutorialIndex_ == kFlopStep)
            return kTutorialExpectFlop;
    }
    if (stepIndex_ == kTutorialSecondGame && tutorialIndex_ == kSwipeStep)
        return kTutorialExpectSwipe;
    return kTutorialExpectAnyMove;
}
