#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace orv {

// Pictures already scaled to the output, kept turned by whole degrees, for
// the software renderer: it would otherwise rotate a fresh surface on every
// tilted blit (the stock's and the bundles' cards lie tilted a few whole
// degrees). Each copy is made once with the software renderer's own
// rotation, so a frame's tilted blit is an unrotated copy that lands on the
// same pixels.
// Invariants:
// - At most byteBudget() bytes of copies are kept; the least recently drawn
//   go first.
// - Every copy belongs to one output scale: asking with another scale
//   forgets them all.
// - Copies are keyed by the number the picture store gave the scaled pixels,
//   never by their address: a freed buffer whose memory a later picture
//   reuses never brings back the old picture's copies.
class RotatedPictures {
public:
    struct Copy {
        SDL_Texture* texture = nullptr;
        // Where the unturned destination's top-left corner lies in the copy.
        int offsetX = 0, offsetY = 0;
        int width = 0, height = 0;
        // The opaque rectangle through the copy's middle (opaqueInterior).
        SDL_Rect opaque{0, 0, 0, 0};
    };

    explicit RotatedPictures(SDL_Renderer* renderer, std::size_t byteBudget = 64u << 20)
        : renderer_(renderer), budget_(byteBudget) {}
    ~RotatedPictures();
    RotatedPictures(const RotatedPictures&) = delete;
    RotatedPictures& operator=(const RotatedPictures&) = delete;

    // `source` of `scaled` (pixels at the output's scale `scale`, numbered
    // `scaledId` by the picture store, a number never given twice) turned
    // clockwise by `degrees` and flipped by `flip`, as SDL_RenderCopyEx would
    // draw it into a destination of the source's size. Null texture when it
    // cannot be made. Does not transfer ownership: the cache destroys it.
    const Copy& turned(SDL_Surface* scaled, std::uint64_t scaledId, const SDL_Rect& source,
                       float scale, int degrees, int flip);
    void clear();
    std::size_t byteBudget() const { return budget_; }
    std::size_t bytesKept() const { return bytes_; }

private:
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        Copy copy;
        std::list<Key>::iterator use;
    };
    Copy make(SDL_Surface* scaled, const SDL_Rect& source, int degrees, int flip) const;
    void evictBeyond(std::size_t budget);

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    float scale_ = 0;
    std::map<Key, Entry> copies_;
    // Most recently drawn first.
    std::list<Key> uses_;
};

}  // namespace orv
