#pragma once

#include "orv/scene/Layer.h"

namespace orv {
class ColorLayer;
class Sprite;
}  // namespace orv

// The monsters a level can carry; only the ghost has a look and an attack.
enum GameDisasterType {
    kGameDisasterGhost = 1,
};

// The monster's strike over the game: the table shakes and darkens, the
// ghost plays over the screen and its effect after it, then one or two
// ghost hands fly to the flop and cover its second and third slots. The
// controller makes it at the strike and removes it when the flop's last
// hand has gone.
// Invariants:
// - While Showing (from creation until the ghost begins to leave) it claims
//   every touch at priority -138, ahead of the game (2) and its buttons, so
//   the game takes no touch; afterwards touches reach the game again while
//   the hands still fly.
// - Each hand covers its slot at most once, when it lands; a hand landing
//   after the game has ended covers nothing.
// - It asks to leave only once no hand is in the air.
class GameDisasterObject : public orv::Layer {
public:
    static constexpr int kTouchPriority = -138;
    static constexpr int kFirstHandTag = 100;
    static constexpr int kSecondHandTag = 101;
    // Seconds from the strike until the hands set off: the shake and its
    // pause, the ghost (23 frames) and its effect (11 frames) at 0.125 s.
    static constexpr float kShakeSeconds = 2.3f;
    static constexpr float kFrameDelay = 0.125f;
    static constexpr int kGhostFrames = 23;
    static constexpr int kEffectFrames = 11;

    // Returns an autoreleased object, or null when it cannot be set up.
    static GameDisasterObject* create(int type);
    bool initWithType(int type);

    virtual int getCurDisasterType() const { return curType_; }
    virtual void setCurDisasterType(int type) { curType_ = type; }
    bool getShowing() const { return showing_; }
    int getHandsInFlight() const { return handsInFlight_; }
    orv::Sprite* getGhostSprite() const { return ghost_; }

    // The attack, step by step; each later step is started by the end of the
    // one before.
    void showMonster();
    void colorlayerFadeInFinish();
    void ghostAnimationFinish();
    void ghostHandEffectFinish();
    void ghostHandFlyFinish(orv::Node* hand);
    void ghostLevelScene();
    // The flop's last hand has gone: the controller takes the layer off.
    void hideMonster();

    bool onTouchBegan(orv::Touch* touch) override;

protected:
    GameDisasterObject() = default;

private:
    void flyHand(int tag, float wait, const orv::Point& control, const orv::Point& end);
    // The ghost leaves without an attack: the clock goes on and the layer
    // goes once the ghost has faded.
    void leaveWithoutAttack();

    bool showing_ = true;
    orv::ColorLayer* dim_ = nullptr;
    orv::Sprite* ghost_ = nullptr;
    orv::Sprite* ghostEffect_ = nullptr;
    int curType_ = kGameDisasterGhost;
    int handsInFlight_ = 0;
};
