// The controller's calls into the end panel (EndObject). Without it the game
// still reaches its end: when the panel would come in, the result (score and
// coins) is stored and touch dispatch is switched back on.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/HudObject/EndObject.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"

void GameManager::endObjectInit() {
    if (!gameLayer_ || endObject_)
        return;
    EndObject* panel = EndObject::endObject();
    if (!panel)
        return;
    gameLayer_->addChild(panel, 1000);
    setEndObject(panel);
}

void GameManager::endObjectShowPanel(float delay) {
    // The panel stores the result once the treasures are collected.
    if (endObject_) {
        endObject_->runAppearActionStart(delay);
        return;
    }
    runAfter(delay, [this] {
        orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
        endObjectHaveSchedulePlayerCollectAllTreasuresCallBack();
    });
}

void GameManager::endObjectCollectionOneTreasure() {
    if (endObject_)
        endObject_->CollectionOneTreasure();
}

void GameManager::endObjectAllTreasuresCollectedFinish() {
    if (endObject_)
        endObject_->allTreasuresCollectedFinish();
}
