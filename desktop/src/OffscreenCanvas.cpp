/*
 * Provides a canvas in memory to draw on without a window: a software renderer paints into a
 * surface, and an SdlRenderer on top of it is installed as the Director's renderer. The
 * constructor builds surface, renderer and drawing in that order, and the destructor takes them
 * down in reverse because each uses the one before. Captures read the pixels back from the
 * software renderer.
 */
#include "orv/desktop/OffscreenCanvas.h"

#include <SDL.h>

#include "PixelCapture.h"
#include "orv/desktop/SdlRenderer.h"
#include "orv/director/Director.h"

namespace orv {

struct OffscreenCanvas::Parts {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawing;
};

OffscreenCanvas::OffscreenCanvas(int width, int height) : parts_(std::make_unique<Parts>()) {
    parts_->surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (parts_->surface)
        parts_->renderer = SDL_CreateSoftwareRenderer(parts_->surface);
    // drawing stays null, which is what isValid() tests, and the Director is left untouched.
    if (!parts_->renderer)
        return;
    parts_->drawing = std::make_unique<SdlRenderer>(parts_->renderer);
    Director* director = Director::getInstance();
    director->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    director->setRenderer(parts_->drawing.get());
}

OffscreenCanvas::~OffscreenCanvas() {
    if (parts_->drawing) {
        Director* director = Director::getInstance();
        // Another renderer may have been installed since; only this canvas's own is removed.
        if (director->getRenderer() == parts_->drawing.get())
            director->setRenderer(nullptr);
        parts_->drawing.reset();
    }
    if (parts_->renderer)
        SDL_DestroyRenderer(parts_->renderer);
    if (parts_->surface)
        SDL_FreeSurface(parts_->surface);
}

bool OffscreenCanvas::isValid() const {
    return parts_->drawing != nullptr;
}

SdlRenderer* OffscreenCanvas::getRenderer() const {
    return parts_->drawing.get();
}

SDL_Renderer* OffscreenCanvas::getSdlRenderer() const {
    return parts_->renderer;
}

PixelImage OffscreenCanvas::capture() const {
    return capturePixels(parts_->renderer);
}

bool OffscreenCanvas::savePng(const std::string& path) const {
    return capture().savePng(path);
}

}  // namespace orv
