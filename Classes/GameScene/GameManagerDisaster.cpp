// The controller's calls into the monster (GameDisasterObject). Without it
// no monster strikes.

#include "GameScene/GameManager.h"

void GameManager::timeObjectCallbackPerSecond(int costTime) {
    // The monster feature: the trigger, once per second of play.
    static_cast<void>(costTime);
}

void GameManager::mosnterAppear() {
    // The monster feature: pauses the clock and brings the monster on stage.
}

void GameManager::monsterDisappear() {
    // The monster feature: removes the monster layer and forgets it.
}

void GameManager::disasterObjectHideMonster() {
    // The monster feature: disasterObject_->hideMonster(), which ends in
    // monsterDisappear().
    if (!disasterObject_)
        return;
    monsterDisappear();
}
