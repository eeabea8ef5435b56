#pragma once

#include <memory>
#include <string>

#include "orv/desktop/PixelImage.h"

struct SDL_Renderer;

namespace orv {

class SdlRenderer;

// Frames drawn without a window or a display: SDL's software renderer on a
// surface of a fixed pixel size. Screenshots, tests and the frame benchmark
// draw here; the director's frames are stepped by the caller as usual.
// Invariant: while valid, the director draws through this canvas and its
// frame size is the canvas size.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    // Detaches the renderer from the director.
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool isValid() const;
    SdlRenderer* getRenderer() const;
    SDL_Renderer* getSdlRenderer() const;
    // The last frame drawn.
    PixelImage capture() const;
    bool savePng(const std::string& path) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace orv
