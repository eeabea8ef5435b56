// The controller's calls into the tutorial (TutorialObject, TutorialManager).
// Without them a new player's game runs like any other.

#include "GameScene/GameManager.h"

void GameManager::tutorialObjectInit() {
    // stand-in: the tutorial feature, the TutorialObject, kept with setTutorialObject.
}

void GameManager::tutorialStartGame() {
    // stand-in: the tutorial feature starts its guided game here.
    initGameObject();
    environmentObjectStartMove();
}

void GameManager::tutorialCheckKeyTutorialComplete() {
    // stand-in: the tutorial feature, a new player at step -3 completes the key step
    // (TutorialManager::setIsCompleteKeyTutorial(true)).
}

void GameManager::tutorialObjectJokerAppeared(BundleObject* bundle) {
    // stand-in: the tutorial feature, the joker prompt in step -4.
    static_cast<void>(bundle);
}

void GameManager::tutorialObjectShowTreasureHighlight() {
    // stand-in: the tutorial feature, the treasure highlight after 0.2 s in step -4.
}
