// The controller's calls into the end panel (EndObject). Without it the game
// still reaches its end: when the panel would come in, the result (score and
// coins) is stored and touch dispatch is switched back on.

#include "GameScene/GameManager.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"

void GameManager::endObjectInit() {
    // The end feature: EndObject::endObject() on the game layer at z-order
    // 1000, kept with setEndObject.
}

void GameManager::endObjectShowPanel(float delay) {
    // The end feature: endObject_->runAppearActionStart(delay); the panel
    // stores the result once the treasures are collected.
    if (endObject_)
        return;
    runAfter(delay, [this] {
        orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
        endObjectHaveSchedulePlayerCollectAllTreasuresCallBack();
    });
}

void GameManager::endObjectCollectionOneTreasure() {
    // The end feature: endObject_->CollectionOneTreasure().
}

void GameManager::endObjectAllTreasuresCollectedFinish() {
    // The end feature: endObject_->allTreasuresCollectedFinish().
}
