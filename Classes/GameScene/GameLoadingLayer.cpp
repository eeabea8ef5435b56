/*
 * Carries the player from one game to the next game or to the map. Once the curtain has closed,
 * the requests that the game flags call for are queued and sent through the loading sprite; when
 * they end, decideAfterRequests picks the next scene, downloading new assets first where needed.
 * The flags are held by the user manager, so the restart mark set while queueing can still be read
 * after the requests.
 */
#include "GameScene/GameLoadingLayer.h"

#include <new>

#include "GameScene/GameLayer.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/MathHelper.h"
#include "NetworkManager/GameRequestModel.h"
#include "TutorialManager/TutorialManager.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/services/UserDefault.h"

namespace {
UserManager* user() {
    return UserManager::sharedUserManager();
}
}  // namespace

orv::Scene* GameLoadingLayer::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (GameLoadingLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

GameLoadingLayer* GameLoadingLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) GameLoadingLayer(), &GameLoadingLayer::init);
}

bool GameLoadingLayer::isNeedLoadingLevelData() {
    // False only for a game marked as started and not as restarted; the other combinations ask for
    // level data.
    return !(user()->gameModelGetGameStart() && !user()->gameModelGetGameRestart());
}

bool GameLoadingLayer::isNeedSendGameEndData() {
    return user()->gameModelGetGameEnd();
}

GameRequestModel* GameLoadingLayer::buildRequestQueue() {
    // The first matching case wins. Outside the tutorials, a restart after a finished game queues
    // the result, the restart and the card data in that order; a started game with neither end nor
    // restart leaves the queue empty.
    GameRequestModel* queue = GameRequestModel::createGameRequestModel();
    if (user()->userModelGetUserIsNew() && user()->gameModelGetGameTutorialRestart()) {
        queue->push(RequestType_CardData);
    } else if (TutorialManager::getInstance()->getIsCompleteKeyTutorial()) {
        queue->push(RequestType_GameResult);
    } else if (isNeedLoadingLevelData()) {
        if (isNeedSendGameEndData())
            queue->push(RequestType_GameResult);
        if (user()->gameModelGetGameRestart()) {
            queue->push(RequestType_RestartGame);
            user()->setIsGameRestart(true);
        }
        queue->push(RequestType_CardData);
    } else if (isNeedSendGameEndData()) {
        queue->push(RequestType_GameResult);
    }
    return queue;
}

void GameLoadingLayer::startNetworkMission() {
    loadingSprite_->startNetWorkMission(buildRequestQueue());
}

// The props are bits of one mask and are tried in kind order, with the coins checked again after
// each payment. If 5 was used last and the props are 1, 2 and 4, then 1 and 4 are tried; with
// coins for 1 alone the mask becomes 1.
void GameLoadingLayer::rechargeLastUsedProps() {
    const int previous = user()->getUserModel()->getUserLastUseProps();
    int charged = 0;
    for (int kind = 0; kind < user()->userModelGetUserPropsTotalKindCount(); ++kind) {
        PropsModel* props = user()->userModelGetUserPropsModel(kind);
        if (!props || !(previous & props->getPropsInfo()))
            continue;
        if (!user()->userModelUserHaveEnoughCoinChargeForPropsTag(props->getPropsTag()))
            continue;
        user()->userModelSubUserCoin(props->getPropsCoinCount());
        charged |= props->getPropsInfo();
    }
    // Stored even when 0, since GameLayer::init passes this mask to the new game; it has to be set
    // before goGameLayer.
    user()->setUserChooseProps(charged);
}

void GameLoadingLayer::goGameLayer() {
    orv::Director::getInstance()->replaceScene(GameLayer::scene());
}

void GameLoadingLayer::goMainLayer() {
    orv::Director::getInstance()->replaceScene(GameWorldMapScene::scene());
}

void GameLoadingLayer::loadingSpriteAppearAnimationEnd() {
    startNetworkMission();
}

void GameLoadingLayer::loadingSpriteNetworkRequestEnd() {
    decideAfterRequests();
}

void GameLoadingLayer::decideAfterRequests() {
    if (user()->userModelGetUserIsNew()) {
        // A tutorial game takes no props; its restart must not make the next
        // game charge the last props again in place of the ones chosen.
        user()->setIsGameRestart(false);
        goGameLayer();
        return;
    }
    if (TutorialManager::getInstance()->getIsCompleteKeyTutorial()) {
        // buildRequestQueue reads this instance too, so it is destroyed only after the requests
        // have ended.
        TutorialManager::destroyInstance();
        orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kIsTutorialComplete, true);
        orv::UserDefault::getInstance()->flush();
        goMainLayer();
        return;
    }
    const bool enough = user()->gameSceneCanStartNewGame();
    if (isNeedLoadingLevelData() && enough) {
        if (user()->getIsGameRestart())
            rechargeLastUsedProps();
        user()->setIsGameRestart(false);
        goGameLayer();
        return;
    }
    user()->setIsGameRestart(false);
    const int unlocked = user()->userModelGetUserNewUnLockLevelTag();
    // Here -1 stands for no unlocked level and fails the test below. Any positive version other
    // than the installed one is downloaded, lower ones included.
    const int version = unlocked > 0 ? MathHelper::checkNeedDownNewAssets(unlocked) : -1;
    const int installed =
        orv::UserDefault::getInstance()->getIntegerForKey(settings_keys::kCurrentVersion, 0);
    if (version > 0 && version != installed) {
        // In this case the map is opened later, by loadingSpriteDownloadSuccess.
        loadingSprite_->downloadNewAssets(version);
        return;
    }
    if (!enough)
        user()->setIsBackMapSceneNoEnergy(true);
    goMainLayer();
}

void GameLoadingLayer::loadingSpriteDownloadSuccess() {
    goMainLayer();
}
