#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace orv {

// The renderer a window draws with. Asked for by name ("software", or any
// driver SDL knows), it is that one. Left to choose, it is the one SDL
// picks, except that OpenGL running on a software rasteriser (no graphics
// card behind it) gives way to SDL's own software renderer: the same
// picture at a fraction of the cost.
// Invariant: a driver named in the call or in SDL's render-driver hint
// (SDL_RENDER_DRIVER) is never replaced.
// Returns a renderer the caller destroys, or null (SDL_GetError() says why).
SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& driver);

// Whether an OpenGL renderer string (GL_RENDERER) names a software
// rasteriser.
bool isSoftwareRasteriser(const std::string& glRenderer);

}  // namespace orv
