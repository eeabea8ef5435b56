// The controller's calls into the monster (GameDisasterObject). Without it
// no monster strikes.

#include "GameScene/GameManager.h"

void GameManager::timeObjectCallbackPerSecond(int costTime) {
    // stand-in: the monster feature, the trigger, once per second of play.
    static_cast<void>(costTime);
}

void GameManager::mosnterAppear() {
    // stand-in: the monster feature, pauses the clock and brings the monster on stage.
}

void GameManager::monsterDisappear() {
    // stand-in: the monster feature, removes the monster layer and forgets it.
}

void GameManager::disasterObjectHideMonster() {
    // stand-in: the monster feature, disasterObject_->hideMonster(), which ends in
    // monsterDisappear().
    if (!disasterObject_)
        return;
    monsterDisappear();
}
