// The controller's calls into the genie (ImmortalObject), its skill bar
// (ImmortalSkillObject) and auto-play (AutomatorObject). Without the genie a
// one-shot reaction counts as finished at once, so the end sequence that
// waits on its animations goes on.

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleObject.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"

void GameManager::automatorObjectInit() {
    // The genie feature: the AutomatorObject, kept with setAutomatorObject.
}

bool GameManager::automatorObjectIsActive() const {
    // The genie feature: return automatorObject_->isActive().
    return false;
}

void GameManager::automatorObjectCloseAutomator() {
    // The genie feature: automatorObject_->closeAutomator().
}

void GameManager::immortalSkillObjectInit() {
    // The genie feature: the skill bar on the game layer.
}

void GameManager::immortalSkillObjectRunAppearActionStart(float delay) {
    // The genie feature: immortalSkillObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::immortalSkillObjectRunDisappearActionStart(float delay) {
    // The genie feature: immortalSkillObject_->runDisappearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::immortalObjectInit() {
    // The genie feature: the ImmortalObject on the game layer.
}

void GameManager::immortalObjectRunAppearActionStart(float delay) {
    // The genie feature: immortalObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::immortalObjectUpdateState(int type) {
    // The genie feature: immortalObject_->updateImmortalAnimation(type, 0),
    // whose one-shot states end in immortalObjectUpdataFinished(type).
    if (!immortalObject_)
        immortalObjectUpdataFinished(type);
}

void GameManager::immortalObjectUpdataFinished(int type) {
    switch (type) {
        case 6:
            // The treasures are open: the genie cheers or mourns.
            orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
            immortalObjectUpdateState(UserManager::sharedUserManager()->gameModelGetGameEndType() ==
                                              kGameEndVictory
                                          ? 15
                                          : 14);
            break;
        case 14:
        case 15:
            immortalObjectUpdateState(type == 15 ? 12 : 11);
            // Every emptied bundle shows its treasure; the end panel takes over.
            for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
                auto* bundle = static_cast<BundleObject*>(bundleObjects_->data()[i]);
                if (bundle->getCardsCleanUp())
                    bundle->handleBundleTreasureCollectable(true);
            }
            endObjectShowPanel(0);
            break;
        case 7:
        case 9:
            endObjectAllTreasuresCollectedFinish();
            break;
        default:
            break;
    }
}

void GameManager::immortalObjectCollectionFinished() {
    // The genie feature: nothing while the collect animation (7) plays.
    immortalObjectUpdateState(9);
}
