#pragma once

#include <SDL.h>

#include "orv/desktop/PixelImage.h"

namespace orv {

// What the renderer's output holds now; empty on failure. Read before the
// frame is presented: after it, a window's picture is gone.
PixelImage capturePixels(SDL_Renderer* renderer);

}  // namespace orv
