// The controller's calls into the prop bar (PropsGameObject) and the
// extra-props offer (AdditionalPropsObject). Without the bar nothing on the
// table is a prop button; without the offer it is never made, so running out
// of time or cards ends the game.

#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"

void GameManager::propsGameObjectInit() {
    // stand-in: the props feature, the prop bar on the game layer, kept with
    // setPropsGameObject, and the props hidden in the bundles
    // (bundleObjectGenerateCardFuncton).
}

void GameManager::propsGameObjectRunAppearActionStart(float delay) {
    // stand-in: the props feature, propsGameObject_->runAppearActionStart(delay).
    static_cast<void>(delay);
}

void GameManager::propsGameObjectRunDisappearActionStart(float delay) {
    // stand-in: the props feature, propsGameObject_->runDisappearActionStart(delay).
    static_cast<void>(delay);
}

bool GameManager::propsGameObjectContainsTouch(orv::Touch* touch) const {
    // stand-in: the props feature, whether the bar contains the touch.
    static_cast<void>(touch);
    return false;
}

void GameManager::propsGameObjectHandleTouch(orv::Touch* touch) {
    // stand-in: the props feature,
    // propsGameObjectLaunchPropsItem(propsGameObject_->getPropsItem(touch)).
    static_cast<void>(touch);
}

void GameManager::propsGameObjectShowGameProps(int flag, int data, float y) {
    // stand-in: the props feature, propsGameObject_->showGameProps(flag, data, y).
    static_cast<void>(flag);
    static_cast<void>(data);
    static_cast<void>(y);
}

void GameManager::additionalPropsObjectInit() {
    // stand-in: the props feature, the extra-props offer on the game layer, kept with
    // setAdditionalPropsObject.
}

bool GameManager::addtionalPropsObjectCanUse() const {
    // Offered once per game, and only by an offer that exists.
    return additionalPropsObject_ &&
           !UserManager::sharedUserManager()->gameModelGetGameUseAdditionalProps();
}

void GameManager::additionalPropsObjectAppear(int type) {
    // stand-in: the props feature, the offer of kind `type` (an AdditionalPropsKind).
    static_cast<void>(type);
}

int GameManager::additionalCardsObjectGetRemainCardsCount() const {
    // stand-in: the props feature, the cards the extra-cards offer has left.
    return 0;
}
