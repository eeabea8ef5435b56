/*
 * Connects a game scene's curtain and touches to the shared game manager. init loads the atlases,
 * obtains the manager and registers the layer with it; the game itself waits until the curtain has
 * opened, when either the tutorial or the ordinary game begins. Later touches and the closing of
 * the curtain pass through controllerOf, which drops them once the manager no longer belongs to
 * this layer.
 */
#include "GameScene/GameLayer.h"

#include <new>

#include "GameScene/GameLoadingLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameReplay.h"
#include "HelperClass/LoadingSprite.h"
#include "UserManager/UserManager.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/services/SpriteFrameCache.h"

namespace {
constexpr int kGameTouchPriority = 2;

// The controller while it runs this layer's game; null once that game has
// returned, so a late touch or curtain call finds nothing to drive.
GameManager* controllerOf(const GameLayer* layer) {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    // Comparing the layers matters while two exist: once a newer one has registered in its init,
    // the older gets null here.
    return manager && manager->getGameLayer() == layer ? manager : nullptr;
}

}  // namespace

orv::Scene* GameLayer::scene() {
    orv::Scene* scene = orv::Scene::create();
    if (GameLayer* layer = create())
        scene->addChild(layer);
    GameReplay::gameSceneBuilt(scene);
    return scene;
}

GameLayer* GameLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) GameLayer(), &GameLayer::init);
}

GameLayer::~GameLayer() {
    // The manager is told directly and not through controllerOf, so it hears of this layer's end
    // even if it now serves another one; `this` lets it tell them apart.
    if (GameManager* manager = GameManager::sharedGameManagerIfAny())
        manager->gameLayerWillBeFreed(this);
}

bool GameLayer::init() {
    GameReplay::gameLayerWillBuild();
    if (!OPLayer::init())
        return false;
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer.plist");
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameCard.plist");
    UserManager* user = UserManager::sharedUserManager();
    user->gameModelSetGamePropsInfo(user->getUserChooseProps());
    // The game scene is the one place that makes the controller.
    GameManager* manager = GameManager::sharedGameManager();
    if (!manager)
        return false;
    // Registered before the environment is set up and before touches are enabled below, since
    // controllerOf compares against this pointer.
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
    GameManager* manager = controllerOf(this);
    if (!manager)
        return;
    // Set only once a controller is found, so a call without one does not use up the single start,
    // and before starting, so a repeated call from within returns at the top.
    gameStarted_ = true;
    GameReplay::curtainOpened();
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
    if (GameManager* manager = controllerOf(this))
        manager->gameStateGoLoadingScene();
}

bool GameLayer::onTouchBegan(orv::Touch* touch) {
    GameManager* manager = controllerOf(this);
    return manager && manager->touchBegan(touch);
}

void GameLayer::onTouchMoved(orv::Touch* touch) {
    if (GameManager* manager = controllerOf(this))
        manager->touchMoved(touch);
}

void GameLayer::onTouchEnded(orv::Touch* touch) {
    if (GameManager* manager = controllerOf(this))
        manager->touchEnded(touch);
}

void GameLayer::onTouchCancelled(orv::Touch* touch) {
    static_cast<void>(touch);
}

void GameLayer::goGameLoadingScene() {
    orv::Director::getInstance()->replaceScene(GameLoadingLayer::scene());
}
