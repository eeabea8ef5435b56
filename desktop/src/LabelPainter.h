#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "orv/scene/TextAlignment.h"

typedef struct _TTF_Font TTF_Font;

namespace orv {

// System-font text rendered with SDL_ttf into textures: every font name maps
// to the one font file with Chinese glyphs, names with "Bold" in them drawn
// bold. Lines break at '\n' and, inside a box width, between words or
// between Chinese characters. A text is rendered white once per size, wrap
// width and alignment, and tinted when drawn.
// Invariant: a text not drawn for kKeepFrames frames is dropped once the
// cache grows past kCacheLimit entries.
class LabelPainter {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        // The block of lines in pixels.
        int width = 0;
        int height = 0;
    };

    LabelPainter(SDL_Renderer* renderer, std::string fontPath);
    ~LabelPainter();
    LabelPainter(const LabelPainter&) = delete;
    LabelPainter& operator=(const LabelPainter&) = delete;

    bool hasFont();
    // `wrapWidth` in pixels, 0 for no wrapping. Null texture for empty text
    // or when the font cannot be opened.
    const Text& text(const std::string& utf8, const std::string& fontName, int pixelSize,
                     int wrapWidth, TextHAlignment alignment);
    // Called once a frame: ages the cache.
    void endFrame();
    void clear();

    static constexpr int kKeepFrames = 120;
    static constexpr std::size_t kCacheLimit = 256;

private:
    struct Entry {
        Text text;
        unsigned long lastUsed = 0;
    };

    TTF_Font* font(int pixelSize, bool bold);
    std::vector<std::string> layoutLines(TTF_Font* font, const std::string& utf8, int wrapWidth);
    Text render(TTF_Font* font, const std::vector<std::string>& lines, TextHAlignment alignment);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool fontMissing_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
    unsigned long frame_ = 0;
    Text none_;
};

}  // namespace orv
