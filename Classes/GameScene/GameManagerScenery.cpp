// The controller's calls into the HUD (GameHudObject), the scenery
// (EnvironmentObjectV2) and the music (GameMusicObject). Without these
// objects notifications go on the game layer, input is unlocked by the
// controller itself and the scenery's slide ends at once.

#include <cstdio>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"
#include "orv/platform/Random.h"
#include "orv/services/AudioEngine.h"

namespace {

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

void GameManager::gameHudObjectInit() {
    // stand-in: the HUD feature, GameHudObject::gameHudObject() on the game layer at
    // z-order 1000, kept with setGameHudObject.
}

orv::Node* GameManager::gameHudObjectGetNode() const {
    // stand-in: the HUD feature answers its own node here.
    return gameLayer_;
}

void GameManager::gameHudObjectRunHandleUserTouchEnableActionStart(float delay, bool flag) {
    // stand-in: the HUD feature, gameHudObject_->runHandleUserTouchEnableActionStart(delay, flag).
    static_cast<void>(flag);
    runAfter(delay, [this] {
        if (!user()->gameModelGetGameEndCleanResourceState())
            commonInterfaceHandleUserTouch(true);
    });
}

void GameManager::gameHudObjectRemoveLineAddTimeEffect() {
    // stand-in: the HUD feature, gameHudObject_->removeLineAddTimeEffect().
}

void GameManager::environmentObjectInit() {
    user()->gameModelSetGameStart(true);
    // stand-in: the scenery feature, EnvironmentObjectV2::create(type, gameLayer_) with
    // the level's type, on the game layer at z-order -1.
}

void GameManager::environmentObjectStartMove() {
    // stand-in: the scenery feature, environmentObjectV2_->environmentBeginMove(); its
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
    // stand-in: the music feature, GameMusicObject::createGameMusicObject() on the game
    // layer at z-order -2.
}

void GameManager::musicObjectBeginPlayBgMusic() {
    // stand-in: the music feature, musicObject_->beginRandomPlayBgMusic().
}

void GameManager::musicObjectStopAllMusic() {
    // stand-in: the music feature, musicObject_->stopAllMusic().
}

void GameManager::musicObjectPlayLineMusic() {
    // stand-in: the music feature, musicObject_->playLineMusic().
}

void GameManager::musicObjectPlayNextBundleCardMusic() {
    // stand-in: the music feature, musicObject_->playNextBundleCardMusic(). Without it
    // the collect still sounds: one of the five collect sounds at random.
    char path[48];
    std::snprintf(path, sizeof path, "GameMusic/card_bundleCard_%u.mp3",
                  orv::random::arc4random() % 5 + 1);
    orv::AudioEngine::getInstance()->playEffect(path);
}
