// The controller's calls into the timer (TimeObject). Without a timer the
// game has no time limit: the start goes on as if the timer had come in, no
// time is lost or gained, and the victory has no time bonus.

#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"

void GameManager::timeObjectInit() {
    // The timer feature: a TimeObject for the level's TimeModel, on the game
    // layer, kept with setTimeObject.
}

void GameManager::timeObjectRunAppearActionStart(float delay) {
    // The timer feature: timeObject_->runAppearActionStart(delay), which ends
    // in timeObjectStartScheduleCallBack().
    if (!timeObject_)
        runAfter(delay, [this] { timeObjectStartScheduleCallBack(); });
}

void GameManager::timeObjectStartScheduleCallBack() {
    gamePause_ = false;
    gameEnd_ = false;
    // Input stays locked until the start caption has played.
    commonInterfaceHandleUserTouch(false);
    scoreObjectRunAppearActionStart(0.2f);
    propsGameObjectRunAppearActionStart(0);
    immortalSkillObjectRunAppearActionStart(0.2f);
    lineObjectRunAppearActionStart(0.1f);
    tipObjectRunAppearActionStart(4);
    commonShowStartGameNotification();
}

void GameManager::timeObjectAddTime(int seconds) {
    // The timer feature: timeObject_->addTime(seconds).
    static_cast<void>(seconds);
}

void GameManager::timeObjectSubTime(int seconds) {
    // The timer feature: timeObject_->subTime(seconds).
    static_cast<void>(seconds);
}

void GameManager::timeObjectStop() {
    // The timer feature: timeObject_->timeObjectStop().
}

void GameManager::timeObjectResumeTime() {
    // The timer feature: timeObject_->resumeTime().
}

void GameManager::timeObjectRunDisappearActionStart(float delay) {
    // The timer feature: timeObject_->runDisappearActionStart(delay).
    static_cast<void>(delay);
}

float GameManager::timeObjectRunAddScoreActionStart(float delay) {
    // The timer feature: return timeObject_->runAddScoreActionStart(delay).
    static_cast<void>(delay);
    return 0;
}

int GameManager::timeObjectGetLeaveTime() const {
    // The timer feature: return timeObject_->getLeaveTime().
    return 0;
}

void GameManager::timeObjectUseOverTime() {
    // The tutorial feature marks a tutorial restart here first.
    if (addtionalPropsObjectCanUse() && !tutorialObject_) {
        immortalObjectUpdateState(1);
        additionalPropsObjectAppear(0);
        return;
    }
    gameStateEnd(kGameEndTimeOver);
}
