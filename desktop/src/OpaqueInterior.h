#pragma once

#include <SDL.h>

namespace orv {

// The widest rectangle of fully opaque pixels through the middle of `part`
// of an ARGB8888 surface, in the part's own coordinates; empty when the
// middle pixel is not opaque. Blending such a rectangle at full opacity
// only replaces what lies under it, so it can be copied instead.
SDL_Rect opaqueInterior(const SDL_Surface* pixels, const SDL_Rect& part);

}  // namespace orv
