// The controller's calls into the HUD (GameHudObject), the scenery
// (EnvironmentObjectV2) and the music (GameMusicObject). Without these
// objects notifications go on the game layer, input is unlocked by the
// controller itself and the scenery's slide ends at once.

#include <cstdio>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/EnvironmentObjectV2.h"
#include "GameScene/GameObject/GameMusicObject.h"
#include "GameScene/HudObject/GameHudObject.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/EnvironmentModel.h"
#include "orv/platform/Random.h"
#include "orv/services/AudioEngine.h"

namespace {

// Z-orders count among the children of the game layer: the scenery at -1 lies below the timer (2)
// and the score panel (5), and the HUD at 1000 lies above them. The extra-props offer and the
// pause panel also use 1000, so this number alone does not order them against the HUD.
constexpr int kHudZOrder = 1000;
constexpr int kSceneryZOrder = -1;
constexpr int kMusicZOrder = -2;

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

void GameManager::gameHudObjectInit() {
    // A repeated call keeps the HUD that is already there, so the layer never gets a second one
    // from here.
    if (!gameLayer_ || gameHudObject_)
        return;
    GameHudObject* hud = GameHudObject::gameHudObject();
    if (!hud)
        return;
    gameLayer_->addChild(hud, kHudZOrder);
    setGameHudObject(hud);
}

orv::Node* GameManager::gameHudObjectGetNode() const {
    if (gameHudObject_)
        return gameHudObject_;
    // This can still be null when there is neither a HUD nor a layer, so check the result before
    // adding to it.
    return gameLayer_;
}

void GameManager::gameHudObjectRunHandleUserTouchEnableActionStart(float delay, bool flag) {
    if (gameHudObject_) {
        gameHudObject_->runHandleUserTouchEnableActionStart(delay, flag);
        return;
    }
    runAfter(delay, [this] {
        // The state is read when the delay has run out, not when the wait begins. If the game
        // enters its end clean-up during the wait, input is not unlocked over it.
        if (!user()->gameModelGetGameEndCleanResourceState())
            commonInterfaceHandleUserTouch(true);
    });
}

void GameManager::gameHudObjectRemoveLineAddTimeEffect() {
    if (gameHudObject_)
        gameHudObject_->removeLineAddTimeEffect();
}

void GameManager::environmentObjectInit() {
    // Set ahead of the guards, so the game counts as started even when no scenery can be created.
    user()->gameModelSetGameStart(true);
    if (!gameLayer_ || environmentObjectV2_)
        return;
    EnvironmentModel* environment = user()->gameModelGetEnvironmentModel();
    EnvironmentObjectV2* scenery = EnvironmentObjectV2::create(
        environment ? environment->getEnvironmentType() : 0, gameLayer_);
    if (!scenery)
        return;
    gameLayer_->addChild(scenery, kSceneryZOrder);
    setEnvironmentObjectV2(scenery);
}

void GameManager::environmentObjectStartMove() {
    musicObjectBeginPlayBgMusic();
    if (!environmentObjectV2_) {
        // Called directly because no slide will report its end; without this call the game would
        // never reach gameStateStart() from here.
        environmentObjectMoveEnd();
        return;
    }
    // The slide ends in environmentObjectMoveEnd().
    environmentObjectV2_->environmentBeginMove();
}

float GameManager::environmentObjectGetScreenOffset() const {
    return EnvironmentObjectV2::kScreenOffset;
}

void GameManager::environmentObjectMoveEnd() {
    // Both conditions are needed: a new user without a tutorial object falls through to the normal
    // start instead of waiting for a tutorial.
    if (user()->userModelGetUserIsNew() && tutorialObject_) {
        tutorialSceneryArrived();
        return;
    }
    gameStateStart();
}

void GameManager::musicObjectInit() {
    if (!gameLayer_ || musicObject_)
        return;
    GameMusicObject* music = GameMusicObject::createGameMusicObject();
    if (!music)
        return;
    gameLayer_->addChild(music, kMusicZOrder);
    setMusicObject(music);
}

void GameManager::musicObjectBeginPlayBgMusic() {
    if (musicObject_)
        musicObject_->beginRandomPlayBgMusic();
}

void GameManager::musicObjectStopAllMusic() {
    if (musicObject_)
        musicObject_->stopAllMusic();
}

void GameManager::musicObjectPlayLineMusic() {
    if (musicObject_)
        musicObject_->playLineMusic();
}

void GameManager::musicObjectPlayNextBundleCardMusic() {
    if (musicObject_) {
        musicObject_->playNextBundleCardMusic();
        return;
    }
    // Without the music object the collect still sounds.
    orv::AudioEngine::getInstance()->playEffect(GameMusicObject::collectMusicPath(
        static_cast<int>(orv::random::arc4random() % GameMusicObject::kCollectMusicCount) + 1));
}
