#pragma once

#include <vector>

#include "orv/base/Ref.h"

namespace orv {

class SpriteFrame;

// A frame animation: sprite frames shown in order, each for the same delay,
// played `loops` times. What an Animate action plays on a sprite.
// Invariants: holds no null frame; loops is at least 1.
// Retains its frames.
class Animation : public Ref {
public:
    // Each returns an autoreleased animation, or null when a frame is null or
    // loops is 0. `delayPerUnit` is the seconds each frame shows; a negative
    // delay counts as zero.
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                             unsigned int loops = 1);
    ~Animation() override;

    // Retains the frame; a null frame is refused.
    void addSpriteFrame(SpriteFrame* frame);
    // Borrowed.
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay);
    unsigned int getLoops() const { return loops_; }
    // Zero is refused and the count kept.
    void setLoops(unsigned int loops);
    // When set, the sprite gets back the frame it showed before the
    // animation once the animation ends or is stopped.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // One pass over the frames, in seconds.
    float getDuration() const;
    // Returns an autoreleased copy sharing the frames.
    Animation* clone() const;

protected:
    Animation() = default;

private:
    std::vector<SpriteFrame*> frames_;
    float delayPerUnit_ = 0;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace orv
