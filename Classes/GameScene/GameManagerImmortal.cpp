// The controller's calls into the genie (ImmortalObject), its skill bar
// (ImmortalSkillObject) and auto-play (AutomatorObject). Without the genie a
// one-shot reaction counts as finished at once, so the end sequence that
// waits on its animations goes on.

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/AutomatorObject.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/ImmortalObject.h"
#include "GameScene/GameObject/ImmortalSkillObject.h"
#include "GameScene/GameObject/TimeObject.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "orv/base/Array.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"

void GameManager::automatorObjectInit() {
    if (!gameLayer_)
        return;
    AutomatorObject* automator = AutomatorObject::automatorObject();
    if (!automator)
        return;
    gameLayer_->addChild(automator);
    setAutomatorObject(automator);
}

bool GameManager::automatorObjectIsActive() const {
    return automatorObject_ && automatorObject_->getAutomatorState();
}

void GameManager::automatorObjectCloseAutomator() {
    if (automatorObject_)
        automatorObject_->closeAutomator();
}

void GameManager::immortalSkillObjectInit() {
    if (!gameLayer_)
        return;
    ImmortalSkillObject* skills = ImmortalSkillObject::createImmortalSkillObject();
    if (!skills)
        return;
    gameLayer_->addChild(skills, 10);
    setImmortalSkillObject(skills);
}

void GameManager::immortalSkillObjectRunAppearActionStart(float delay) {
    if (immortalSkillObject_)
        immortalSkillObject_->runAppearActionStart(delay);
}

void GameManager::immortalSkillObjectRunDisappearActionStart(float delay) {
    if (immortalSkillObject_)
        immortalSkillObject_->runDisappearActionStart(delay);
}

void GameManager::immortalObjectInit() {
    if (!gameLayer_)
        return;
    ImmortalObject* genie = ImmortalObject::create(kImmortalIdleAgain);
    if (!genie)
        return;
    genie->setPosition(0, 0);
    gameLayer_->addChild(genie, 10);
    setImmortalObject(genie);
}

void GameManager::immortalObjectRunAppearActionStart(float delay) {
    if (immortalObject_)
        immortalObject_->runAppearActionStart(delay);
}

void GameManager::immortalObjectUpdateState(int type) {
    // One-shot states end in immortalObjectUpdataFinished(type). Without the
    // genie a one-shot reaction counts as finished at once.
    if (immortalObject_) {
        immortalObject_->updateImmortalAnimation(type, 0);
        return;
    }
    immortalObjectUpdataFinished(type);
}

void GameManager::immortalSkillObjectLanchImmortalSkill(int skill) {
    UserSkillModel* record = UserManager::sharedUserManager()->userModelGetUserSkillModel(skill);
    if (!record)
        return;
    if (skill == ImmortalSkillObject::kAutoPlaySkill) {
        propsGameObjectLanchAI(record->getSkillParam1());
        return;
    }
    if (skill != ImmortalSkillObject::kMagnetSkill)
        return;
    orv::Array* keyed = getSlotKeyBundleObjects();
    if (keyed->count() == 0)
        return;
    // Each bundle unlocks input again when its magnet effect ends.
    commonInterfaceHandleUserTouch(false);
    for (std::size_t i = 0; i < keyed->count(); ++i)
        static_cast<BundleObject*>(keyed->data()[i])->beginMagnetFunction(record->getSkillParam1());
}

void GameManager::propsGameObjectLanchAI(int moves) {
    if (automatorObject_)
        automatorObject_->openAutomator(moves);
}

void GameManager::immortalObjectUpdataFinished(int type) {
    switch (type) {
        case kImmortalLightFire:
            // The genie has lit the clock.
            if (timeObject_)
                timeObject_->runLightFireActionStart();
            break;
        case kImmortalOpenTreasure:
            // The treasures are open: the genie cheers or mourns.
            orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
            immortalObjectUpdateState(UserManager::sharedUserManager()->gameModelGetGameEndType() ==
                                              kGameEndVictory
                                          ? kImmortalGameWin
                                          : kImmortalGameOver);
            break;
        case kImmortalGameOver:
        case kImmortalGameWin:
            immortalObjectUpdateState(type == kImmortalGameWin ? kImmortalWinIdle
                                                               : kImmortalFailIdle);
            // Every emptied bundle shows its treasure; the end panel takes over.
            for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
                auto* bundle = static_cast<BundleObject*>(bundleObjects_->data()[i]);
                if (bundle->getCardsCleanUp())
                    bundle->handleBundleTreasureCollectable(true);
            }
            endObjectShowPanel(0);
            break;
        case kImmortalCollectionTreasures:
        case kImmortalLeaveScreenMiddle:
            endObjectAllTreasuresCollectedFinish();
            break;
        default:
            break;
    }
}

void GameManager::immortalObjectCollectionFinished() {
    // After the collect-all animation the genie stays; otherwise it leaves.
    if (immortalObject_ && immortalObject_->getAnimationType() == kImmortalCollectionTreasures)
        return;
    immortalObjectUpdateState(kImmortalLeaveScreenMiddle);
}
