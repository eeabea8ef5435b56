#pragma once

#include "orv/actions/Action.h"

namespace orv {

class Animation;
class Sprite;
class SpriteFrame;

// Plays a frame animation on a sprite: over each loop every frame shows for
// the animation's delay, and the last step shows the last frame (or, with
// restoreOriginalFrame, the frame from before once it stops). On a node that
// is not a sprite it reports the mistake and does nothing.
// Retains the animation, and the original frame while it runs.
class Animate : public ActionInterval {
public:
    // Returns an autoreleased action, or null for a null animation or one
    // without frames.
    static Animate* create(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_; }

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

private:
    void releaseOriginalFrame();

    Animation* animation_ = nullptr;
    Sprite* sprite_ = nullptr;
    SpriteFrame* originalFrame_ = nullptr;
    // The frame shown last, as loop * frame count + index; -1 before any.
    long shown_ = -1;
};

}  // namespace orv
