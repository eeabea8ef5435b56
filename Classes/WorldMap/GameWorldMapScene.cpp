#include "WorldMap/GameWorldMapScene.h"

#include <new>
#include <string>

#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/GameAlterView.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"

namespace {
constexpr int kButtonsPerRow = 6;
constexpr int kFirstTreasure = 1;
}  // namespace

orv::Scene* GameWorldMapScene::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (GameWorldMapScene* layer = create())
        scene->addChild(layer);
    return scene;
}

GameWorldMapScene* GameWorldMapScene::create() {
    return orv::createAutoreleased(new (std::nothrow) GameWorldMapScene(),
                                   &GameWorldMapScene::init);
}

bool GameWorldMapScene::init() {
    if (!Layer::init())
        return false;
    UserManager* user = UserManager::sharedUserManager();
    orv::LabelTTF* title = orv::LabelTTF::create("世界地图", "Helvetica Bold", 24);
    title->setPosition(240, 290);
    addChild(title);
    const std::string standing = "金币 " + std::to_string(user->userModelGetUserCoin()) +
                                 "    体力 " + std::to_string(user->userModelGetUserEnergy()) +
                                 " + " + std::to_string(user->userModelGetUserExtraEnergyCount());
    orv::LabelTTF* line = orv::LabelTTF::create(standing, "Helvetica", 16);
    line->setPosition(240, 255);
    addChild(line);
    addLevelButtons();
    return true;
}

void GameWorldMapScene::openNewUnlockedLevel() {
    // The level the last result unlocked opens on arriving, as the walk to
    // it would open it; the tutorial games' levels have no map data.
    const int level = UserManager::sharedUserManager()->userModelGetUserNewUnLockLevelTag();
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    if (level >= 1 && map->getLevelInfo(level))
        map->unlockNewMapLevel(level);
}

void GameWorldMapScene::addLevelButtons() {
    openNewUnlockedLevel();
    orv::Array* levels = GameWorldMapManager::getInstance()->getLevelArray();
    if (!levels)
        return;
    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    int shown = 0;
    for (orv::Ref* object : *levels) {
        auto* info = dynamic_cast<orv::Dictionary*>(object);
        if (!info || !info->boolForKey("LevelUnLock"))
            continue;
        const int level = info->intForKey("LevelSortID");
        orv::LabelTTF* text =
            orv::LabelTTF::create("第" + std::to_string(level) + "关", "Helvetica Bold", 18);
        orv::MenuItemLabel* button =
            orv::MenuItemLabel::create(text, [this, level](orv::Ref*) { enterLevel(level); });
        button->setTag(level);
        button->setPosition(60 + 72 * (shown % kButtonsPerRow),
                            210 - 40 * (shown / kButtonsPerRow));
        menu->addChild(button);
        ++shown;
    }
    addChild(menu);
}

bool GameWorldMapScene::enterLevel(int level) {
    UserManager* user = UserManager::sharedUserManager();
    if (!user->gameSceneCanStartNewGame()) {
        GameAlterView* alert =
            GameAlterView::create("体力不足：需要1点体力才能开始游戏", 2, true, nullptr, nullptr);
        alert->showInScene(this, 0);
        return false;
    }
    user->gameSceneNewGame(GameWorldMapManager::getInstance()->getChapterNum(), level,
                           kFirstTreasure);
    user->setSceneExchangeLoadingSpriteIsAppear(true);
    orv::Director::getInstance()->replaceScene(GameLoadingLayer::scene());
    return true;
}
