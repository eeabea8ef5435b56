#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class Scene;
class Touch;
}  // namespace orv

// The layer of the game scene: it loads the game's atlases, makes the
// controller and hands itself to it as its game layer, and forwards every
// touch to it while that controller runs this layer's game. This is
// the scene's headless core; the curtain (the loading sprite) and the game
// loading scene it hands over to plug in at the curtain operations below.
// Invariants: while on stage it is a swallowing touch handler at priority 2;
// the controller's game layer (and every object it held) never outlives it;
// a touch that arrives after the game has returned is left unclaimed.
class GameLayer : public orv::Layer {
public:
    // A new scene holding one game layer. Returns an autoreleased object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static GameLayer* create();
    ~GameLayer() override;

    bool init() override;

    // The curtain. Opened: the game's objects are built and the scenery
    // starts to move (a new player's tutorial instead). Closing after a
    // restart or a return: closed at once here, which frees the game.
    virtual void loadingSpriteDisappearAnimationEnd();
    virtual void loadingSpriteAppearAnimationStart();
    virtual void loadingSpriteAppearAnimationEnd();

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchMoved(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;
    void onTouchCancelled(orv::Touch* touch) override;

    // Replaces the running scene with the game loading scene, once that
    // scene exists; until then the finished game's scene simply stays.
    static void goGameLoadingScene();

protected:
    GameLayer() = default;
};
