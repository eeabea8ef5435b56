#pragma once

#include <string>
#include <vector>

#include "orv/base/Geometry.h"

// One looping frame animation on a chapter's map: frames
// "<prefix>_1.png" to "<prefix>_<frameCount>.png" at a map position.
struct MapAmbientEffect {
    std::string prefix;
    orv::Point position;
    int frameCount = 0;
    float secondsPerFrame = 0;
    // Above 0: the effect fades in, plays once, fades out and rests this
    // long before it comes back.
    float pauseSeconds = 0;
};

// The first chapter's water, fires, bugs and coins, in map pixels.
const std::vector<MapAmbientEffect>& chapterOneAmbientEffects();
