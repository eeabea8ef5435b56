#include "TutorialManager/TutorialManager.h"

namespace {
TutorialManager* instance = nullptr;
}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (!instance)
        instance = new TutorialManager();
    return instance;
}

void TutorialManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void TutorialManager::preloadTutorialData() {
    // stand-in: the tutorial feature loads its guided-game data here.
    getInstance();
}
