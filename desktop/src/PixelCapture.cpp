/*
 * Reads a renderer's whole output into an ARGB image, and returns one without pixels when the
 * renderer is null or a step fails.
 */
#include "PixelCapture.h"

namespace orv {

PixelImage capturePixels(SDL_Renderer* renderer) {
    PixelImage image;
    int width = 0, height = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 ||
        height <= 0)
        return image;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             width * 4) != 0) {
        // Drops the buffer sized above, so a failed read does not pass for a picture.
        image.pixels.clear();
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

}  // namespace orv
