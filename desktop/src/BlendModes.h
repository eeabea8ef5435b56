#pragma once

#include <SDL.h>

#include "orv/base/Color.h"

namespace orv {

// The SDL blend mode that draws a straight-alpha picture as the blend
// function would draw its premultiplied form. Pictures load with straight
// alpha, so the premultiplied default and the normal function both come out
// as SDL's alpha blending; additive is SDL's add, and the destination-colour
// function of the spotlights is SDL's multiply. A function with no SDL
// counterpart falls back to alpha blending.
SDL_BlendMode toSdlBlendMode(const BlendFunc& blend);

}  // namespace orv
