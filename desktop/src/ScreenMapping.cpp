/*
 * Maps a world rectangle's top-left and bottom-right corners to whole output pixels.
 */
#include "ScreenMapping.h"

#include <cmath>

namespace orv {

SDL_Rect ScreenMapping::pixelRect(const Rect& world) const {
    const SDL_FPoint topLeft = map(Point(world.getMinX(), world.getMaxY()));
    const SDL_FPoint bottomRight = map(Point(world.getMaxX(), world.getMinY()));
    const int left = static_cast<int>(std::lround(topLeft.x));
    const int top = static_cast<int>(std::lround(topLeft.y));
    const int right = static_cast<int>(std::lround(bottomRight.x));
    const int bottom = static_cast<int>(std::lround(bottomRight.y));
    // Edges at 10.4 and 20.6 become 10 and 21, so the width is 11; reversed edges give 0.
    return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

}  // namespace orv
