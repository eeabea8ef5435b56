#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"

namespace {

bool runningSceneHoldsAGame() {
    orv::Scene* running = orv::Director::getInstance()->getRunningScene();
    if (!running)
        return false;
    for (orv::Node* child : running->getChildren()) {
        if (dynamic_cast<GameLayer*>(child))
            return true;
    }
    return false;
}

}  // namespace

void UserManager::applicationDidEnterBackground() {
    if (!runningSceneHoldsAGame())
        return;
    // Only the game scene makes the controller: a map or loading screen in
    // front must not make one here.
    if (GameManager* game = GameManager::sharedGameManagerIfAny())
        game->timeObjectClickPauseMenuCallBack();
}
