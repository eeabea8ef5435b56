/*
 * Turns image files into SDL textures and hands out references to cached entries. picture() fills
 * an entry; scaledTexture() hangs a resized copy on that entry, and opaqueInterior() measures the
 * copy's pixels, so it gives an empty rectangle until scaledTexture() has succeeded. The returned
 * references stay valid while other pictures load, because unordered_map never moves its elements,
 * but clear() ends them all.
 */
#include "TextureStore.h"

#include <SDL_image.h>

#include <cmath>

#include "OpaqueInterior.h"
#include "orv/base/Log.h"
#include "orv/services/FileUtils.h"

namespace orv {

// SDL_DestroyRenderer also frees the renderer's textures, so the store must be cleared or
// destroyed before its renderer.
TextureStore::~TextureStore() {
    clear();
}

const TextureStore::Picture& TextureStore::picture(const std::string& path) {
    // The key is the path as given, before the search paths: a relative name and the full path of
    // the same file make two entries.
    auto found = pictures_.find(path);
    if (found != pictures_.end())
        return found->second;
    Picture picture;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath =
        files->isAbsolutePath(path) ? path : files->fullPathForFilename(path);
    if (SDL_Surface* surface = IMG_Load(fullPath.c_str())) {
        picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        picture.width = surface->w;
        picture.height = surface->h;
        if (keepPixels_ && picture.texture)
            picture.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    if (!picture.texture)
        ORV_LOG_DEBUG("picture %s not drawable (%s); a grey box stands in", fullPath.c_str(),
                      IMG_GetError());
    return pictures_.emplace(path, picture).first->second;
}

SDL_Texture* TextureStore::scaledTexture(const Picture& picture, float scaleX, float scaleY) {
    if (!picture.pixels)
        return nullptr;
    // The factors are compared exactly: a picture 100 wide is 150 at both 1.5 and 1.501, yet the
    // copy is made again.
    if (picture.scaled && picture.scaleX == scaleX && picture.scaleY == scaleY)
        return picture.scaled;
    if (picture.scaled)
        SDL_DestroyTexture(picture.scaled);
    if (picture.scaledPixels)
        SDL_FreeSurface(picture.scaledPixels);
    picture.scaled = nullptr;
    picture.scaledPixels = nullptr;
    picture.scaleX = scaleX;
    picture.scaleY = scaleY;
    // Halves round away from zero: 101 wide at 1.5 is 151.5, which becomes 152. A tiny factor can
    // round to 0, and then there is no copy.
    const int width = static_cast<int>(std::lround(picture.width * scaleX));
    const int height = static_cast<int>(std::lround(picture.height * scaleY));
    if (width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled)
        return nullptr;
    // Nearest pixels, the way the software renderer scales at blit time.
    SDL_SetSurfaceBlendMode(picture.pixels, SDL_BLENDMODE_NONE);
    SDL_Rect whole{0, 0, width, height};
    if (SDL_BlitScaled(picture.pixels, nullptr, scaled, &whole) == 0)
        picture.scaled = SDL_CreateTextureFromSurface(renderer_, scaled);
    // The surface is kept only along with its texture, so scaled and scaledPixels are either both
    // set or both null.
    if (picture.scaled) {
        picture.scaledPixels = scaled;
        picture.scaledId = nextScaledId_++;
    } else {
        SDL_FreeSurface(scaled);
    }
    return picture.scaled;
}

SDL_Rect TextureStore::opaqueInterior(const Picture& picture, const SDL_Rect& part) {
    if (!picture.scaledPixels)
        return SDL_Rect{0, 0, 0, 0};
    const auto key = std::make_tuple(picture.scaledId, part.x, part.y, part.w, part.h);
    auto found = opaqueParts_.find(key);
    if (found == opaqueParts_.end())
        found = opaqueParts_.emplace(key, orv::opaqueInterior(picture.scaledPixels, part)).first;
    return found->second;
}

void TextureStore::clear() {
    // nextScaledId_ is not reset here, so a copy's number is not used again while the store lives.
    opaqueParts_.clear();
    for (auto& entry : pictures_) {
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
        if (entry.second.scaled)
            SDL_DestroyTexture(entry.second.scaled);
        if (entry.second.scaledPixels)
            SDL_FreeSurface(entry.second.scaledPixels);
        if (entry.second.pixels)
            SDL_FreeSurface(entry.second.pixels);
    }
    pictures_.clear();
}

}  // namespace orv
