// The controller's calls into the tutorial (TutorialObject, TutorialManager).
// Without them a new player's game runs like any other.

#include "GameScene/GameManager.h"
#include "TutorialManager/TutorialManager.h"
#include "UserManager/UserManager.h"

namespace {
// The second guided game, whose end completes the key step.
constexpr int kKeyTutorialLevel = -3;
}  // namespace

void GameManager::tutorialObjectInit() {
    // stand-in: the tutorial feature, the TutorialObject, kept with setTutorialObject.
}

void GameManager::tutorialStartGame() {
    // stand-in: the tutorial feature starts its guided game here.
    initGameObject();
    environmentObjectStartMove();
}

void GameManager::tutorialCheckKeyTutorialComplete() {
    // The step is the guided game's level until the tutorial feature keeps
    // its own; without the mark the loading scene would replay a tutorial
    // level the server no longer deals once the player is past it.
    UserManager* user = UserManager::sharedUserManager();
    if (user->userModelGetUserIsNew() && user->gameModelGetGameLevelTag() == kKeyTutorialLevel)
        TutorialManager::getInstance()->setIsCompleteKeyTutorial(true);
}

void GameManager::tutorialObjectJokerAppeared(BundleObject* bundle) {
    // stand-in: the tutorial feature, the joker prompt in step -4.
    static_cast<void>(bundle);
}

void GameManager::tutorialObjectShowTreasureHighlight() {
    // stand-in: the tutorial feature, the treasure highlight after 0.2 s in step -4.
}
