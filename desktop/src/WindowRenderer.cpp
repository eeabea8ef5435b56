#include "WindowRenderer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "orv/base/Log.h"

namespace orv {

namespace {

bool driverAsked(const std::string& driver) {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return !driver.empty() || (hint && *hint);
}

// The GL_RENDERER string of the renderer's OpenGL context (current once the
// renderer is made); empty for renderers of other kinds.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's rasterisers: llvmpipe, softpipe and the old "Software
    // Rasterizer".
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer"}) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, const std::string& driver) {
    const bool software = driver == "software";
    if (!driver.empty())
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
    if (!renderer || driverAsked(driver))
        return renderer;
    const std::string gl = glRendererOf(renderer);
    if (!isSoftwareRasteriser(gl))
        return renderer;
    SDL_DestroyRenderer(renderer);
    // The window's surface is then shown as it is, not through a texture
    // drawn by that same rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ORV_LOG_INFO(
        "OpenGL runs on %s, a software rasteriser: the window draws with SDL's "
        "software renderer",
        gl.c_str());
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace orv
