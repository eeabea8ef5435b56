#pragma once

#include <SDL.h>

#include "orv/base/Geometry.h"

namespace orv {

// Design points (origin bottom left, y up) to output pixels (origin top
// left, y down), as the director's viewport lays the design area out.
struct ScreenMapping {
    float originX = 0, originY = 0;
    float scaleX = 1, scaleY = 1;
    float outputHeight = 0;

    SDL_FPoint map(const Point& world) const {
        return {originX + world.x * scaleX, outputHeight - (originY + world.y * scaleY)};
    }
    // The pixel rectangle of a world rectangle, edges rounded to the nearest
    // pixel so that neighbouring windows neither overlap nor gap.
    SDL_Rect pixelRect(const Rect& world) const;
};

}  // namespace orv
