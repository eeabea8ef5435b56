#include "GameScene/GameLayer.h"

#include <new>

#include "GameScene/GameLoadingLayer.h"
#include "GameScene/GameManager.h"
#include "HelperClass/LoadingSprite.h"
#include "UserManager/UserManager.h"
#include "orv/director/Director.h"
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
    auto* layer = new (std::nothrow) GameLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

GameLayer::~GameLayer() {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    if (manager && manager->getGameLayer() == this)
        manager->setGameLayer(nullptr);
}

bool GameLayer::init() {
    if (!OPLayer::init())
        return false;
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer.plist");
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    UserManager* user = UserManager::sharedUserManager();
    user->gameModelSetGamePropsInfo(user->getUserChooseProps());
    GameManager* manager = GameManager::sharedGameManager();
    manager->setGameLayer(this);
    manager->environmentObjectInit();
    loadingSprite_->setPosition(0, 0);
    setTouchPriority(kGameTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GameLayer::loadingSpriteDisappearAnimationEnd() {
    if (gameStarted_)
        return;
    gameStarted_ = true;
    GameManager* manager = GameManager::sharedGameManager();
    if (UserManager::sharedUserManager()->userModelGetUserIsNew()) {
        manager->tutorialStartGame();
        return;
    }
    manager->initGameObject();
    manager->environmentObjectStartMove();
}

void GameLayer::loadingSpriteInit() {
    OPLayer::loadingSpriteInit();
    if (loadingSprite_)
        loadingSprite_->setPosition(0, 0);
}

void GameLayer::loadingSpriteAppearAnimationStart() {
    loadingSprite_->setPosition(0, 0);
}

void GameLayer::loadingSpriteDisappearAnimationStart() {
    loadingSprite_->setPosition(0, 0);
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
    orv::Director::getInstance()->replaceScene(GameLoadingLayer::scene());
}
