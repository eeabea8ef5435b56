/*
 * Looks up single pixels and moves images to and from files with SDL_image. Pixels are 32-bit ARGB
 * values stored row after row without padding, so (x, y) sits at y * width + x. load() and
 * savePng() convert between that layout and SDL surfaces.
 */
#include "orv/desktop/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace orv {

Color4B PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || empty())
        return Color4B(0, 0, 0, 0);
    // 0x80FF4000 comes apart as red 255, green 64, blue 0 and alpha 128.
    const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
    return Color4B(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                   static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24));
}

bool PixelImage::savePng(const std::string& path) const {
    if (empty())
        return false;
    // The surface borrows the pixel buffer and does not copy it; it is only read, which is why the
    // const_cast does no harm.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    // The screen has no see-through parts; the file is opaque RGB.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (!opaque)
        return false;
    const bool written = IMG_SavePNG(opaque, path.c_str()) == 0;
    SDL_FreeSurface(opaque);
    return written;
}

PixelImage PixelImage::load(const std::string& path) {
    PixelImage image;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return image;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb)
        return image;
    image.width = argb->w;
    image.height = argb->h;
    image.pixels.resize(static_cast<std::size_t>(argb->w) * argb->h);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < argb->h; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * argb->w],
                    static_cast<const Uint8*>(argb->pixels) + y * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    }
    SDL_FreeSurface(argb);
    return image;
}

}  // namespace orv
