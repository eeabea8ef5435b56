// The controller's calls into the monster (GameDisasterObject): the trigger
// once per second of play, the strike and the monster leaving.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/GameDisasterObject.h"
#include "GameScene/GameObject/TimeObject.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/LevelMonsterModel.h"

namespace {
constexpr int kMonsterZOrder = 10000;
}  // namespace

void GameManager::timeObjectCallbackPerSecond(int costTime) {
    UserManager* user = UserManager::sharedUserManager();
    LevelMonsterModel* model = user->gameModelGetLevelMonsterModel();
    if (!user->gamemodelGetLevelMonsterIsAppear() || !model)
        return;
    // The moment is drawn anew every second, so the strike falls between
    // the trigger time and the end of its spread.
    if (costTime < model->getExactTriggerTime())
        return;
    user->gameModelSetLevelMonsterIsAppear(false);
    mosnterAppear();
}

void GameManager::mosnterAppear() {
    if (timeObject_)
        timeObject_->pauseTime();
    if (disasterObject_ || !gameLayer_)
        return;
    LevelMonsterModel* model = UserManager::sharedUserManager()->gameModelGetLevelMonsterModel();
    GameDisasterObject* monster =
        GameDisasterObject::create(model ? model->getMonsterType() : kGameDisasterGhost);
    if (!monster) {
        // Without the monster the clock must not stay stopped.
        timeObjectResumeTime();
        return;
    }
    setDisasterObject(monster);
    gameLayer_->addChild(monster, kMonsterZOrder);
    monster->showMonster();
}

void GameManager::monsterDisappear() {
    GameDisasterObject* monster = disasterObject_;
    if (!monster)
        return;
    disasterObject_ = nullptr;
    monster->removeFromParent();
}

void GameManager::disasterObjectHideMonster() {
    if (disasterObject_)
        disasterObject_->hideMonster();
}
