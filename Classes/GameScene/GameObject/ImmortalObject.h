#pragma once

#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "orv/scene/Layer.h"

namespace orv {
class Animation;
class Sprite;
}  // namespace orv

// The genie in the corner of the game scene: a frame-animation state
// machine that reacts to what happens in the game (its states are
// ImmortalAnimationType). Looping states play until replaced; one-shot
// states play once after their delay and then do what their state asks
// (return to idle, tell the controller, light the clock).
// Invariants:
// - Until the genie has appeared (AnimationValid) every request is ignored.
// - A request for the state the genie is in changes nothing; while it is
//   nervous (13) the wrong-touch, multiplier and joker reactions are ignored.
// - The idle family (0, 1 and any value without a state of its own) is one
//   state, stored as 0.
// - The nervous sound loops exactly while the genie is in state 13.
// - The genie node is never hidden.
class ImmortalObject : public orv::Layer {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static ImmortalObject* create(int type);
    ~ImmortalObject() override;

    virtual bool initImmortalObject(int type);

    virtual int getAnimationType() const { return animationType_; }
    virtual void setAnimationType(int type) { animationType_ = type; }
    virtual bool getAnimationValid() const { return animationValid_; }
    virtual void setAnimationValid(bool valid) { animationValid_ = valid; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }

    // A state request; one-shot states start after `delay`.
    void updateImmortalAnimation(int type, float delay);
    // The frames of a state. Returns an autoreleased object.
    static orv::Animation* animateWithType(int type);
    // After `delay` the genie comes on stage and lights the clock.
    void runAppearActionStart(float delay);
    // A one-shot state has played.
    void changeAnimationFinished();

    // One operation per state; each does nothing when the genie is already
    // in that state.
    void runIdleAction(float delay);
    void runAppearStageAction(float delay);
    void runLightFireAction(float delay);
    void runDearCardsAction(float delay);
    void runClickWrongAction(float delay);
    void runOpenTreasureAction(float delay);
    void runCollectionTreasuresAction(float delay);
    void runLeaveScreen_LeftAction(float delay);
    void runLeaveScreen_MiddelAction(float delay);
    void runDoubleHitAction(float delay);
    void runFail_IdleAction(float delay);
    void runWin_IdleAction(float delay);
    void runTimeOutAction(float delay);
    void runGameOverAction(float delay);
    void runGameWinAction(float delay);
    void runMeetKingAction(float delay);
    void runGatherCardsAction(float delay);

    orv::Sprite* getImmortalSprite() const { return sprite_; }
    bool isNervousLoopPlaying() const { return nervousLoopPlaying_; }

    // Whether a state loops (the others play once).
    static bool isLoopingState(int type);
    // The idle family's stored value for any request.
    static int stateOf(int type);

protected:
    ImmortalObject() = default;

private:
    void enterState(int type, float delay);
    void stopNervousLoop();
    void idleAfter(float delay);

    int animationType_ = kImmortalIdle;
    bool animationValid_ = false;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    orv::Sprite* sprite_ = nullptr;
    bool nervousLoopPlaying_ = false;
    unsigned int nervousSoundId_ = 0;
};
