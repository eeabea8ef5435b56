#pragma once

#include "orv/scene/Node.h"

namespace orv {
class Sprite;
}

// One of the twelve small fires around the clock's dial; fire n stands at
// the n o'clock position. It is lit by the genie at the start and goes out
// during the last minute.
class ClockFireNode : public orv::Node {
public:
    // Fire `number` (1..12). Returns an autoreleased object, or null for a
    // number outside 1..12.
    static ClockFireNode* clockFireNode(int number);

    virtual bool initClockFireNode(int number);

    int getFireNumber() const { return number_; }
    orv::Sprite* getFireSprite() const { return sprite_; }
    // Where fire `number` stands on the dial.
    static orv::Point positionForNumber(int number);
    // The cached animation of fire `number`.
    static const char* animationName(int number);

    // After `delay`: shown, plays its animation, then rests on its first frame.
    void runLightFireAction(float delay);
    // Plays its animation once more and fades out.
    void runPutOutAction();
    // Shown at full strength or dark, at once, unless already so.
    void setFireLit(bool lit);
    // Whether the fire counts as burning (it may still be fading out or not
    // yet shown: the twelve count as lit before the genie shows them).
    bool isFireLit() const { return lit_; }

protected:
    ClockFireNode() = default;

private:
    int number_ = 0;
    orv::Sprite* sprite_ = nullptr;
    bool lit_ = true;
};
