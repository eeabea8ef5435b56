// The controller's calls into the hints (TipObject). Without them no card is
// hinted and the joker reminder never shows.

#include "GameScene/GameManager.h"

void GameManager::tipObjectInit() {
    // stand-in: the hint feature, a TipObject on the game layer, kept with setTipObject.
}

void GameManager::tipObjectRunAppearActionStart(float delay) {
    // stand-in: the hint feature, tipObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::tipObjectClearTipCard() {
    // stand-in: the hint feature, ends the hinted card's animation and resumes the hint
    // timing. Called at every collect and every flop.
}

void GameManager::tipObjectInterrupt() {
    // stand-in: the hint feature, tipObject_->tipObjectInterrupt().
}

void GameManager::tipObjectScheduleTipEnd() {
    // stand-in: the hint feature, tipObject_->scheduleTipEnd().
}

bool GameManager::CheckGameStartGhostCard() {
    // stand-in: the hint feature, whether the joker reminder is due (sets the
    // reminder-shown flag).
    return false;
}

void GameManager::remindGhostCardFunc(float delay) {
    // stand-in: the hint feature, the joker reminder after `delay`.
    static_cast<void>(delay);
}

void GameManager::tipObjectPause() {
    // The hint feature: tipObject_->tipObjectPause().
}

void GameManager::tipObjectResume() {
    // The hint feature: tipObject_->tipObjectResume().
}
