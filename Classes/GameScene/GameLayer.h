#pragma once

#include "HelperClass/OPLayer.h"

namespace orv {
class Scene;
class Touch;
}  // namespace orv

// The layer of the game scene: it loads the game's atlases, makes the
// controller and hands itself to it as its game layer, and forwards every
// touch to it while that controller runs this layer's game. This is
// the scene's core. Its curtain opens on arrival to start the game, and
// closes after a restart or a return to hand over to the game loading scene.
// Invariants: while on stage it is a swallowing touch handler at priority 2;
// the controller's game layer (and every object it held) never outlives it;
// a touch that arrives after the game has returned is left unclaimed.
class GameLayer : public OPLayer {
public:
    // A new scene holding one game layer. Returns an autoreleased object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameLayer* create();
    ~GameLayer() override;

    bool init() override;

    // The loading sprite sits at the layer's origin.
    void loadingSpriteInit() override;
    // The curtain. Opened: the game's objects are built and the scenery
    // starts to move (a new player's tutorial instead). Closed after a
    // restart or a return: the game is freed and the game loading scene
    // opens.
    void loadingSpriteDisappearAnimationEnd() override;
    void loadingSpriteAppearAnimationStart() override;
    void loadingSpriteAppearAnimationEnd() override;
    void loadingSpriteDisappearAnimationStart() override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchMoved(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;
    void onTouchCancelled(orv::Touch* touch) override;

    // Replaces the running scene with the game loading scene.
    static void goGameLoadingScene();

protected:
    GameLayer() = default;

private:
    // The game starts once, whoever opens the curtain first.
    bool gameStarted_ = false;
};
