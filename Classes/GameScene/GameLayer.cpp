#include "GameScene/GameLayer.h"

#include <new>

#include "GameScene/GameManager.h"
#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Scene.h"
#include "orv/services/SpriteFrameCache.h"

namespace {
constexpr int kGameTouchPriority = 2;
}  // namespace

orv::Scene* GameLayer::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (GameLayer* layer = create())
        scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) GameLayer(), &GameLayer::init);
}

GameLayer::~GameLayer() {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    if (manager && manager->getGameLayer() == this)
        manager->setGameLayer(nullptr);
}

bool GameLayer::init() {
    if (!Layer::init())
        return false;
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer.plist");
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    UserManager* user = UserManager::sharedUserManager();
    user->gameModelSetGamePropsInfo(user->getUserChooseProps());
    GameManager* manager = GameManager::sharedGameManager();
    manager->setGameLayer(this);
    manager->environmentObjectInit();
    setTouchPriority(kGameTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GameLayer::loadingSpriteDisappearAnimationEnd() {
    GameManager* manager = GameManager::sharedGameManager();
    if (UserManager::sharedUserManager()->userModelGetUserIsNew()) {
        manager->tutorialStartGame();
        return;
    }
    manager->initGameObject();
    manager->environmentObjectStartMove();
}

void GameLayer::loadingSpriteAppearAnimationStart() {
    // stand-in: the loading curtain closes first and then calls
    // loadingSpriteAppearAnimationEnd().
    loadingSpriteAppearAnimationEnd();
}

void GameLayer::loadingSpriteAppearAnimationEnd() {
    GameManager::sharedGameManager()->gameStateGoLoadingScene();
}

bool GameLayer::onTouchBegan(orv::Touch* touch) {
    return GameManager::sharedGameManager()->touchBegan(touch);
}

void GameLayer::onTouchMoved(orv::Touch* touch) {
    GameManager::sharedGameManager()->touchMoved(touch);
}

void GameLayer::onTouchEnded(orv::Touch* touch) {
    GameManager::sharedGameManager()->touchEnded(touch);
}

void GameLayer::onTouchCancelled(orv::Touch* touch) {
    static_cast<void>(touch);
}

void GameLayer::goGameLoadingScene() {
    // stand-in: the game loading scene, Director::replaceScene(GameLoadingLayer::scene()).
}
