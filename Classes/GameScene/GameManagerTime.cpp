// The controller's calls into the timer (TimeObject). Without a timer the
// game has no time limit: the start goes on as if the timer had come in, no
// time is lost or gained, and the victory has no time bonus.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/HudObject/PauseObject.h"
#include "UserManager/UserManager.h"

namespace {
// The hints wake this many seconds after the timer has come in.
constexpr float kHintsStartDelay = 4.0f;
constexpr int kPausePanelZOrder = 1000;
}  // namespace

void GameManager::timeObjectInit() {
    if (!gameLayer_)
        return;
    TimeObject* timer =
        TimeObject::createTimeObject(UserManager::sharedUserManager()->gameModelGetTimeModel());
    if (!timer)
        return;
    timer->setPosition(50, 260);
    timer->setVisible(false);
    gameLayer_->addChild(timer, 2);
    setTimeObject(timer);
}

void GameManager::timeObjectRunAppearActionStart(float delay) {
    // The timer's entrance ends in timeObjectStartScheduleCallBack().
    if (timeObject_) {
        timeObject_->runAppearActionStart(delay);
        return;
    }
    runAfter(delay, [this] { timeObjectStartScheduleCallBack(); });
}

void GameManager::timeObjectStartScheduleCallBack() {
    if (tutorialTimerCameIn())
        return;
    gamePause_ = false;
    gameEnd_ = false;
    // Input stays locked until the start caption has played.
    commonInterfaceHandleUserTouch(false);
    scoreObjectRunAppearActionStart(0.2f);
    propsGameObjectRunAppearActionStart(0);
    immortalSkillObjectRunAppearActionStart(0.2f);
    lineObjectRunAppearActionStart(0.1f);
    tipObjectRunAppearActionStart(kHintsStartDelay);
    commonShowStartGameNotification();
}

void GameManager::timeObjectAddTime(int seconds) {
    if (timeObject_)
        timeObject_->addTime(seconds);
}

void GameManager::timeObjectSubTime(int seconds) {
    if (timeObject_)
        timeObject_->subTime(seconds);
}

void GameManager::timeObjectStop() {
    if (timeObject_)
        timeObject_->timeObjectStop();
}

void GameManager::timeObjectResumeTime() {
    if (timeObject_)
        timeObject_->resumeTime();
}

void GameManager::timeObjectRunDisappearActionStart(float delay) {
    if (timeObject_)
        timeObject_->runDisappearActionStart(delay);
}

float GameManager::timeObjectRunAddScoreActionStart(float delay) {
    return timeObject_ ? timeObject_->runAddScoreActionStart(delay) : 0;
}

int GameManager::timeObjectGetLeaveTime() const {
    return timeObject_ ? timeObject_->getLeaveTime() : 0;
}

orv::Point GameManager::timeObjectGetTimePosition() const {
    if (timeObject_)
        return timeObject_->getTimePosition();
    return gameLayer_ ? gameLayer_->convertToWorldSpace(orv::Point()) : orv::Point();
}

void GameManager::timeObjectClickPauseMenuCallBack() {
    if (!commonInterfaceIsEnableUserGameLogicHandle() || gamePause_)
        return;
    PauseObject* panel = PauseObject::pauseObject(false);
    if (!panel || !gameLayer_)
        return;
    gameStatePause();
    // Added after the pause, the panel keeps running.
    gameLayer_->addChild(panel, kPausePanelZOrder);
    panel->runAppearActionStart();
}

void GameManager::timeObjetAddScoreForTime(int seconds) {
    scoreObjectAddScore(seconds * TimeObject::kPointsPerSecond);
}

int GameManager::timeObjectGetRemainTime() const {
    return timeObject_ ? timeObject_->getCurTime() : 0;
}

int GameManager::timeObjectGetOriginTime() const {
    return timeObject_ ? timeObject_->getOrgTime() : 0;
}

void GameManager::timeObjectUseOverTime() {
    tutorialObjectTimeRanOut();
    if (addtionalPropsObjectCanUse() && !tutorialObject_) {
        immortalObjectUpdateState(kImmortalIdleAgain);
        additionalPropsObjectAppear(kAdditionalPropsTime);
        return;
    }
    gameStateEnd(kGameEndTimeOver);
}
