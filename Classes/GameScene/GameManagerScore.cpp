// The controller's calls into the score panel (ScoreObject) and the
// time-bonus line (LineObject). Without them collects score nothing, the
// multiplier is 1 and the victory's score sequence takes no time.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/LineObject.h"
#include "GameScene/GameObject/ScoreObject.h"
#include "GameScene/HudObject/GameHudObject.h"

namespace {
// A completed time-bonus line gives this many seconds.
constexpr int kLineBonusSeconds = 20;
}  // namespace

void GameManager::scoreObjectInit() {
    if (!gameLayer_)
        return;
    ScoreObject* score = ScoreObject::scoreObject();
    if (!score)
        return;
    score->setPosition(415, 410);
    gameLayer_->addChild(score, 5);
    // Stored only once the panel is on the layer. If an earlier step returns, the forwarding
    // methods below keep to their fallbacks.
    setScoreObject(score);
}

void GameManager::scoreObjectHandleOneScoreLogic(CardCollectModel* model) {
    if (scoreObject_)
        scoreObject_->handleOneScoreLogic(model);
}

void GameManager::scoreObjectInterruptCombo() {
    if (scoreObject_)
        scoreObject_->interruptCombo();
}

int GameManager::scoreObjectGetCurMulti() const {
    // 1 is the neutral factor, so a product with it stays unchanged when there is no panel.
    return scoreObject_ ? scoreObject_->getCurMulti() : 1;
}

void GameManager::scoreObjectAddScore(int points) {
    // The time bonus arrives here too, from timeObjetAddScoreForTime() as seconds times
    // kPointsPerSecond. Without a panel the points are dropped, not kept for later.
    if (scoreObject_)
        scoreObject_->addScore(points, false);
}

void GameManager::scoreObjectAddCoin(int coins) {
    if (scoreObject_)
        scoreObject_->addCoin(coins);
}

int GameManager::scoreObjectGetCurScore() const {
    return scoreObject_ ? scoreObject_->getCurScore() : 0;
}

int GameManager::scoreObjectGetCoinCount() const {
    return scoreObject_ ? scoreObject_->getCoinCount() : 0;
}

int GameManager::scoreObjectGetMaxCombo() const {
    return scoreObject_ ? scoreObject_->getMaxCombo() : 0;
}

int GameManager::scoreObjectGetMaxMulti() const {
    // The fallback here is 0, unlike the 1 of scoreObjectGetCurMulti(), so do not use this value
    // as a factor.
    return scoreObject_ ? scoreObject_->getMaxMulti() : 0;
}

int GameManager::scoreObjectGetConvertCoinForScore() const {
    // Converts the score as it stands at this call, so points added later are not in the result.
    // The conversion is static and also runs without a panel, then on a score of 0.
    return ScoreObject::convertCoinForScore(scoreObjectGetCurScore());
}

void GameManager::scoreObjectRunAppearActionStart(float delay) {
    if (scoreObject_)
        scoreObject_->runAppearActionStart(delay);
}

void GameManager::scoreObjectRunDisappearActionStart(float delay) {
    if (scoreObject_)
        scoreObject_->runDisappearActionStart(delay);
}

float GameManager::scoreObjectRunGameEndActionGoStart(float delay) {
    // The result is a length of time the caller can build its next delay on; 0 lets the following
    // step start without a wait.
    return scoreObject_ ? scoreObject_->runGameEndActionGoStart(delay) : 0;
}

float GameManager::scoreObjectRunGameEndActionBackStart(float delay) {
    return scoreObject_ ? scoreObject_->runGameEndActionBackStart(delay) : 0;
}

void GameManager::scoreObjectSetMultiDisplay() {
    if (scoreObject_)
        scoreObject_->displayMutiSprite();
}

void GameManager::lineObjectInit() {
    if (!gameLayer_)
        return;
    LineObject* line = LineObject::lineObject();
    if (!line)
        return;
    // Z-order 1 puts the line under the timer (2) and the score panel (5) where they overlap.
    gameLayer_->addChild(line, 1);
    setLineObject(line);
}

void GameManager::lineObjectRunAppearActionStart(float delay) {
    if (lineObject_)
        lineObject_->runAppearActionStart(delay);
}

void GameManager::lineObjectRunDisappearActionStart(float delay) {
    if (lineObject_)
        lineObject_->runDisappearActionStart(delay);
}

void GameManager::lineObjectRunComplishActionStart() {
    // Sound and time come before the check for the line, so the bonus does not depend on the line
    // being there to play its completion.
    musicObjectPlayLineMusic();
    timeObjectAddTime(kLineBonusSeconds);
    if (lineObject_)
        lineObject_->completeTimeLine();
}

void GameManager::lineObjectAddLineBonusEffectStart(const orv::Point& from) {
    // The flight ends in lineObjectAddLineBonusEffectEnd(); the 20 seconds
    // are already added.
    if (gameHudObject_)
        gameHudObject_->runTimeLineAddTimeActionStart(from, timeObjectGetTimePosition());
}

// Empty because lineObjectRunComplishActionStart() has already credited the time. Adding it here
// as well would give 40 seconds for one line instead of 20.
void GameManager::lineObjectAddLineBonusEffectEnd() {}
