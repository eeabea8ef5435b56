// The controller's calls into the HUD (GameHudObject), the scenery
// (EnvironmentObjectV2) and the music (GameMusicObject). Without these
// objects notifications go on the game layer, input is unlocked by the
// controller itself and the scenery's slide ends at once.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"

namespace {

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

void GameManager::gameHudObjectInit() {
    // The HUD feature: GameHudObject::gameHudObject() on the game layer at
    // z-order 1000, kept with setGameHudObject.
}

orv::Node* GameManager::gameHudObjectGetNode() const {
    // The HUD feature answers its own node here.
    return gameLayer_;
}

void GameManager::gameHudObjectRunHandleUserTouchEnableActionStart(float delay, bool flag) {
    // The HUD feature: gameHudObject_->runHandleUserTouchEnableActionStart(delay, flag).
    static_cast<void>(flag);
    runAfter(delay, [this] {
        if (!user()->gameModelGetGameEndCleanResourceState())
            commonInterfaceHandleUserTouch(true);
    });
}

void GameManager::gameHudObjectRemoveLineAddTimeEffect() {
    // The HUD feature: gameHudObject_->removeLineAddTimeEffect().
}

void GameManager::environmentObjectInit() {
    user()->gameModelSetGameStart(true);
    // The scenery feature: EnvironmentObjectV2::create(type, gameLayer_) with
    // the level's type, on the game layer at z-order -1.
}

void GameManager::environmentObjectStartMove() {
    // The scenery feature: environmentObjectV2_->environmentBeginMove(); its
    // slide ends in environmentObjectMoveEnd().
    musicObjectBeginPlayBgMusic();
    if (!environmentObjectV2_)
        environmentObjectMoveEnd();
}

float GameManager::environmentObjectGetScreenOffset() const {
    return 480.0f;
}

void GameManager::environmentObjectMoveEnd() {
    // The tutorial feature takes over for a new player once it has its object.
    if (user()->userModelGetUserIsNew() && tutorialObject_)
        return;
    gameStateStart();
}

void GameManager::musicObjectInit() {
    // The music feature: GameMusicObject::createGameMusicObject() on the game
    // layer at z-order -2.
}

void GameManager::musicObjectBeginPlayBgMusic() {
    // The music feature: musicObject_->beginRandomPlayBgMusic().
}

void GameManager::musicObjectStopAllMusic() {
    // The music feature: musicObject_->stopAllMusic().
}

void GameManager::musicObjectPlayLineMusic() {
    // The music feature: musicObject_->playLineMusic().
}
