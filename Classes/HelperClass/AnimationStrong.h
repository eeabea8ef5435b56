#pragma once

#include <string>

#include "orv/scene/Animation.h"

// A frame animation built from the sprite frames named "<prefix>_<n>.png"
// for a range of numbers, the way every effect of the game names its frames.
// Invariant: holds one frame per number of the range, each shown for the same
// delay.
class AnimationStrong : public orv::Animation {
public:
    // The frames "<prefix>_<n>.png" for n from min(first, last) to
    // max(first, last), taken from the sprite-frame cache (a name no atlas
    // holds gives the cache's placeholder), `delay` seconds each. With
    // `reverse` the same frames play from the highest number down.
    // Returns an autoreleased object.
    static AnimationStrong* animationWithFrameString(const std::string& prefix, int first, int last,
                                                     float delay, bool reverse);

protected:
    AnimationStrong() = default;
};
