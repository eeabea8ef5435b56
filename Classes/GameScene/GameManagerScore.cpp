// The controller's calls into the score panel (ScoreObject) and the
// time-bonus line (LineObject). Without them collects score nothing, the
// multiplier is 1 and the victory's score sequence takes no time.

#include "GameScene/GameManager.h"

void GameManager::scoreObjectInit() {
    // The score feature: a ScoreObject on the game layer, kept with
    // setScoreObject.
}

void GameManager::scoreObjectHandleOneScoreLogic(CardCollectModel* model) {
    // The score feature: scores one collect or blast.
    static_cast<void>(model);
}

void GameManager::scoreObjectInterruptCombo() {
    // The score feature: scoreObject_->interruptCombo().
}

int GameManager::scoreObjectGetCurMulti() const {
    // The score feature: return scoreObject_->getCurMulti().
    return 1;
}

void GameManager::scoreObjectAddScore(int points) {
    // The score feature: scoreObject_->addScore(points, 0).
    static_cast<void>(points);
}

void GameManager::scoreObjectAddCoin(int coins) {
    // The score feature: scoreObject_->addCoin(coins).
    static_cast<void>(coins);
}

int GameManager::scoreObjectGetCurScore() const {
    // The score feature: return scoreObject_->getCurScore().
    return 0;
}

int GameManager::scoreObjectGetCoinCount() const {
    // The score feature: return scoreObject_->getCoinCount().
    return 0;
}

int GameManager::scoreObjectGetMaxCombo() const {
    // The score feature: return scoreObject_->getMaxCombo().
    return 0;
}

int GameManager::scoreObjectGetMaxMulti() const {
    // The score feature: return scoreObject_->getMaxMulti().
    return 0;
}

int GameManager::scoreObjectGetConvertCoinForScore() const {
    // The score feature: the current score converted into coins.
    return 0;
}

void GameManager::scoreObjectRunAppearActionStart(float delay) {
    // The score feature: scoreObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::scoreObjectRunDisappearActionStart(float delay) {
    // The score feature: scoreObject_->runDisappearActionStart(delay).
    static_cast<void>(delay);
}

float GameManager::scoreObjectRunGameEndActionGoStart(float delay) {
    // The score feature: return scoreObject_->runGameEndActionGoStart(delay).
    static_cast<void>(delay);
    return 0;
}

float GameManager::scoreObjectRunGameEndActionBackStart(float delay) {
    // The score feature: return scoreObject_->runGameEndActionBackStart(delay).
    static_cast<void>(delay);
    return 0;
}

void GameManager::lineObjectInit() {
    // The score feature: a LineObject on the game layer, kept with
    // setLineObject.
}

void GameManager::lineObjectRunAppearActionStart(float delay) {
    // The score feature: lineObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::lineObjectRunDisappearActionStart(float delay) {
    // The score feature: lineObject_->runDisappearActionStart(delay).
    static_cast<void>(delay);
}
