/*
 * Keeps pictures already turned and flipped, so that a repeated draw can use a ready texture.
 * turned() looks a copy up by picture id, source rectangle, angle and flip; on a miss make() draws
 * it, after which the least recently used copies give way. copies_, uses_ (newest first) and
 * bytes_ describe the same set and must change together. The textures kept belong to one scale:
 * when it changes, clear() evicts until bytes_ is zero.
 */
#include "RotatedPictures.h"

#include <algorithm>
#include <cmath>

#include "OpaqueInterior.h"

namespace orv {

namespace {

std::size_t bytesOf(const RotatedPictures::Copy& copy) {
    return static_cast<std::size_t>(copy.width) * static_cast<std::size_t>(copy.height) * 4;
}

// The smallest rectangle holding every pixel that is not fully transparent.
SDL_Rect visiblePart(const SDL_Surface* surface) {
    // The bounds start inside out, so a surface with nothing visible ends with right < left.
    int left = surface->w, right = -1, top = surface->h, bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if (row[x] >> 24 == 0)
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < left)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

RotatedPictures::~RotatedPictures() {
    clear();
}

const RotatedPictures::Copy& RotatedPictures::turned(SDL_Surface* scaled, std::uint64_t scaledId,
                                                     const SDL_Rect& source, float scale,
                                                     int degrees, int flip) {
    if (scale != scale_) {
        clear();
        // Must follow clear(), which resets scale_ to 0.
        scale_ = scale;
    }
    const Key key{scaledId, source.x, source.y, source.w, source.h, degrees, flip};
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        // splice moves the node without invalidating the iterator stored in the entry.
        uses_.splice(uses_.begin(), uses_, found->second.use);
        return found->second.copy;
    }
    const Copy copy = make(scaled, source, degrees, flip);
    // Makes room first: with a budget of 100 and a copy of 30, the rest shrinks to 70. A copy
    // larger than the whole budget is still kept, after the others are evicted.
    evictBeyond(budget_ > bytesOf(copy) ? budget_ - bytesOf(copy) : 0);
    uses_.push_front(key);
    bytes_ += bytesOf(copy);
    return copies_.emplace(key, Entry{copy, uses_.begin()}).first->second.copy;
}

// The turn is drawn by a software renderer of its own onto a transparent
// surface, the destination at a whole-pixel spot with room all round, then
// cut to what shows.
RotatedPictures::Copy RotatedPictures::make(SDL_Surface* scaled, const SDL_Rect& source,
                                            int degrees, int flip) const {
    Copy copy;
    if (!scaled || source.w <= 0 || source.h <= 0 || source.x < 0 || source.y < 0 ||
        source.x + source.w > scaled->w || source.y + source.h > scaled->h)
        return copy;
    // A turned picture reaches half its diagonal from its center, so a full diagonal on each side
    // is ample. For 30 by 40 the margin is 52 and the canvas 134 by 144.
    const int margin = 2 + static_cast<int>(std::ceil(std::hypot(source.w, source.h)));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
        0, source.w + 2 * margin, source.h + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
    // Shares the pixels of scaled, offset to the source corner at 4 bytes per pixel, so scaled
    // must be in this 32-bit layout.
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(scaled->pixels) + source.y * scaled->pitch + source.x * 4, source.w,
        source.h, 32, scaled->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* painter = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    SDL_Texture* picture = painter && part ? SDL_CreateTextureFromSurface(painter, part) : nullptr;
    if (picture) {
        SDL_FillRect(canvas, nullptr, 0);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        const SDL_Rect placed{margin, margin, source.w, source.h};
        SDL_RenderCopyEx(painter, picture, nullptr, &placed, degrees, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
        // SDL may queue render commands; the canvas pixels are read directly next, so the drawing
        // has to be finished.
        SDL_RenderFlush(painter);
        const SDL_Rect shown = visiblePart(canvas);
        if (shown.w > 0) {
            SDL_Surface* cut =
                SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (cut) {
                SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
                SDL_Rect from = shown;
                SDL_BlitSurface(canvas, &from, cut, nullptr);
                copy.texture = SDL_CreateTextureFromSurface(renderer_, cut);
                copy.opaque = opaqueInterior(cut, SDL_Rect{0, 0, shown.w, shown.h});
                SDL_FreeSurface(cut);
            }
            // How far the cut picture starts left of and above the unturned destination. An opaque
            // 30 by 40 picture turned by 90 degrees shows from x 47, y 57, giving offsets 5 and
            // -5.
            copy.offsetX = margin - shown.x;
            copy.offsetY = margin - shown.y;
            copy.width = shown.w;
            copy.height = shown.h;
        }
    }
    // The texture goes before the renderer that made it, and the renderer before the canvas it
    // paints on.
    if (picture)
        SDL_DestroyTexture(picture);
    if (painter)
        SDL_DestroyRenderer(painter);
    if (part)
        SDL_FreeSurface(part);
    if (canvas)
        SDL_FreeSurface(canvas);
    // Without a texture the copy must count as 0 bytes in the budget.
    if (!copy.texture)
        copy.width = copy.height = 0;
    return copy;
}

void RotatedPictures::evictBeyond(std::size_t budget) {
    while (bytes_ > budget && !uses_.empty()) {
        auto found = copies_.find(uses_.back());
        // The size is read from the entry, so it is subtracted before the erase.
        bytes_ -= bytesOf(found->second.copy);
        if (found->second.copy.texture)
            SDL_DestroyTexture(found->second.copy.texture);
        copies_.erase(found);
        uses_.pop_back();
    }
}

void RotatedPictures::clear() {
    evictBeyond(0);
    scale_ = 0;
}

}  // namespace orv
