#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

namespace orv {

// The renderer's pictures, one SDL texture per file path, loaded on first
// use. Keys are paths, never Texture2D pointers: a texture object may go and
// another take its address while the picture stays the same.
// On a software renderer each picture also keeps its pixels and one copy
// scaled to the output, so that sprites drawn at the output's scale are
// copied pixel for pixel instead of scaled on every blit.
// Invariants: a path that failed to load is not tried again until clear();
// a picture's scaled copy is the one for the last scale asked for.
class TextureStore {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Software renderer only: the pixels as loaded, and the copy
        // scaled by scaleX x scaleY (rounded to whole pixels), as a texture
        // and as pixels (what turned copies are made from).
        SDL_Surface* pixels = nullptr;
        mutable SDL_Texture* scaled = nullptr;
        mutable SDL_Surface* scaledPixels = nullptr;
        mutable float scaleX = 0, scaleY = 0;
        // Names the scaled copy: a new number for every copy made, so what
        // was made from one copy is never taken for another's.
        mutable std::uint64_t scaledId = 0;
    };

    // With `keepPixels`, pictures keep what scaledTexture() needs.
    TextureStore(SDL_Renderer* renderer, bool keepPixels)
        : renderer_(renderer), keepPixels_(keepPixels) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // A relative name goes through the search paths. Null texture when the
    // file is missing or not a picture SDL_image reads.
    const Picture& picture(const std::string& path);
    // The picture scaled by the given factors, made on first use and made
    // again when the factors change (the output was resized). Null when the
    // store keeps no pixels or the copy cannot be made. Does not transfer
    // ownership: the store destroys it.
    SDL_Texture* scaledTexture(const Picture& picture, float scaleX, float scaleY);
    // The opaque rectangle through the middle of `part` of the picture's
    // scaled copy (opaqueInterior), in the part's coordinates; empty
    // without a scaled copy. Worked out once per copy and part.
    SDL_Rect opaqueInterior(const Picture& picture, const SDL_Rect& part);
    void clear();

private:
    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::uint64_t nextScaledId_ = 1;
    // By scaled copy number and part: x, y, width, height.
    std::map<std::tuple<std::uint64_t, int, int, int, int>, SDL_Rect> opaqueParts_;
    std::unordered_map<std::string, Picture> pictures_;
};

}  // namespace orv
