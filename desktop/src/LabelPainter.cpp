/*
 * Turns UTF-8 strings into white text textures and keeps them for later frames. A request to
 * text() looks in the cache first; on a miss it takes a face from font(), splits the string with
 * layoutLines() and joins the lines into one texture in render(). The cache owns the textures, and
 * endFrame() advances the frame counter that tells stale entries from recent ones. The references
 * handed out point into the cache, so they hold only until endFrame() or clear() drops the entry.
 */
#include "LabelPainter.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "orv/base/Log.h"

namespace orv {

namespace {

// Where a line may break without a space: after any character of the
// Chinese, Japanese and Korean blocks and their punctuation.
bool breaksAfter(char32_t codePoint) {
    // There is no upper bound, so code points above those blocks, such as the emoji at 0x1F600,
    // allow a break too.
    return codePoint >= 0x2E80;
}

// The byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so a caller stepping by
    // this length still moves forward.
    return 1;
}

// The caller must keep at + length inside the text. The bytes E4 B8 AD give 0x4000 | 0xE00 | 0x2D
// = 0x4E2D. The result only decides where a line may break, so a malformed sequence costs no more
// than an odd break.
char32_t decodeAt(const std::string& text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return byte(0);
    }
}

int measure(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    // A string that cannot be measured gets width 0 and so counts as fitting.
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

LabelPainter::LabelPainter(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    // Counted: each painter's start is matched by the TTF_Quit of its end.
    TTF_Init();
}

LabelPainter::~LabelPainter() {
    // Textures go while the renderer they were made with still exists, and fonts are closed before
    // TTF_Quit shuts the library down.
    clear();
    for (auto& entry : fonts_) {
        if (entry.second)
            TTF_CloseFont(entry.second);
    }
    TTF_Quit();
}

// Probes by opening a 16 pixel face, which stays in fonts_ for later use.
bool LabelPainter::hasFont() {
    return font(16, false) != nullptr;
}

TTF_Font* LabelPainter::font(int pixelSize, bool bold) {
    // One failed open turns off every size for the rest of the painter's life, so a missing file
    // is not tried and logged again each frame.
    if (fontMissing_)
        return nullptr;
    auto found = fonts_.find({pixelSize, bold});
    if (found != fonts_.end())
        return found->second;
    TTF_Font* opened = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!opened) {
        fontMissing_ = true;
        ORV_LOG_ERROR("cannot open the label font %s: %s", fontPath_.c_str(), TTF_GetError());
        return nullptr;
    }
    // The style is set on the opened face itself, which is why bold and regular of one size need
    // separate entries.
    if (bold)
        TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    fonts_[{pixelSize, bold}] = opened;
    return opened;
}

std::vector<std::string> LabelPainter::layoutLines(TTF_Font* font, const std::string& utf8,
                                                   int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes size() so that a trailing newline yields a last empty line: "a\n"
    // gives "a" and "".
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string::npos)
            end = utf8.size();
        const std::string paragraph = utf8.substr(start, end - start);
        if (wrapWidth <= 0 || measure(font, paragraph) <= wrapWidth) {
            lines.push_back(paragraph);
        } else {
            // Greedy: grow the line a character at a time and break at the
            // last place a break is allowed once it no longer fits.
            std::string line;
            // Byte offset in line just past the last character that allows a break, or npos while
            // there is none.
            std::size_t lastBreak = std::string::npos;
            std::size_t at = 0;
            while (at < paragraph.size()) {
                // Clamped so that a sequence cut off at the end of the paragraph is not read past
                // it.
                const std::size_t length =
                    std::min(sequenceLength(static_cast<unsigned char>(paragraph[at])),
                             paragraph.size() - at);
                const char32_t codePoint = decodeAt(paragraph, at, length);
                const std::string candidate = line + paragraph.substr(at, length);
                // An empty line accepts any character, so a box narrower than one glyph still
                // makes progress. Trailing spaces are left out of the width, so a space alone
                // never forces a break.
                if (!line.empty() && measure(font, trimmedRight(candidate)) > wrapWidth) {
                    if (lastBreak != std::string::npos && lastBreak > 0) {
                        // With room for four characters, "ab cd" reaches line "ab c" and lastBreak
                        // 3; the d does not fit, so "ab" is stored and "c" starts the next line.
                        lines.push_back(trimmedRight(line.substr(0, lastBreak)));
                        // When the break lies at the very end of the line, nothing is carried over
                        // and the next line starts empty.
                        const std::size_t next = line.find_first_not_of(' ', lastBreak);
                        line = next == std::string::npos ? std::string() : line.substr(next);
                    } else {
                        lines.push_back(trimmedRight(line));
                        line.clear();
                    }
                    // The old offset means nothing in the shortened line, and the carried rest
                    // holds no break because the last one was just used. As at has not moved, the
                    // same character is measured again.
                    lastBreak = std::string::npos;
                    continue;
                }
                line = candidate;
                at += length;
                if (codePoint == ' ' || breaksAfter(codePoint))
                    lastBreak = line.size();
            }
            lines.push_back(trimmedRight(line));
        }
        start = end + 1;
    }
    return lines;
}

LabelPainter::Text LabelPainter::render(TTF_Font* font, const std::vector<std::string>& lines,
                                        TextHAlignment alignment) {
    // Height comes from the line count and not from the surfaces, so blank lines keep their space.
    const int lineSkip = TTF_FontLineSkip(font);
    const int height = lineSkip * static_cast<int>(lines.size());
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* surface = line.empty() ? nullptr
                                            : TTF_RenderUTF8_Blended(font, line.c_str(),
                                                                     SDL_Color{255, 255, 255, 255});
        // Null entries stay in the list so that an index here is still the line number used for
        // the vertical position.
        rendered.push_back(surface);
        if (surface)
            width = std::max(width, surface->w);
    }
    Text text;
    if (width > 0 && height > 0) {
        SDL_Surface* block =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            // Transparent white rather than transparent black: filtering at a glyph's edge then
            // mixes white with white and leaves no dark fringe.
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (std::size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i])
                    continue;
                int x = 0;
                if (alignment == TextHAlignment::Center)
                    x = (width - rendered[i]->w) / 2;
                else if (alignment == TextHAlignment::Right)
                    x = width - rendered[i]->w;
                SDL_Rect target{x, lineSkip * static_cast<int>(i), rendered[i]->w, rendered[i]->h};
                // Copies the glyph alpha as it is instead of blending it into the block.
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
                SDL_BlitSurface(rendered[i], nullptr, block, &target);
            }
            text.texture = SDL_CreateTextureFromSurface(renderer_, block);
            text.width = width;
            text.height = height;
            SDL_FreeSurface(block);
        }
    }
    // SDL_FreeSurface ignores null, so the blank lines need no check.
    for (SDL_Surface* surface : rendered)
        SDL_FreeSurface(surface);
    return text;
}

const LabelPainter::Text& LabelPainter::text(const std::string& utf8, const std::string& fontName,
                                             int pixelSize, int wrapWidth,
                                             TextHAlignment alignment) {
    if (utf8.empty() || pixelSize <= 0)
        return none_;
    const bool bold =
        fontName.find("Bold") != std::string::npos || fontName.find("bold") != std::string::npos;
    // The text comes last, so slashes inside it cannot be confused with the fields before it. Of
    // the font name only the bold flag matters: two regular names share one entry.
    std::string key = std::to_string(pixelSize) + '/' + std::to_string(wrapWidth) + '/' +
                      std::to_string(static_cast<int>(alignment)) + (bold ? "b/" : "r/") + utf8;
    auto found = cache_.find(key);
    if (found != cache_.end()) {
        found->second.lastUsed = frame_;
        return found->second.text;
    }
    TTF_Font* face = font(pixelSize, bold);
    if (!face)
        return none_;
    Entry entry;
    entry.text = render(face, layoutLines(face, utf8, wrapWidth), alignment);
    entry.lastUsed = frame_;
    // An unordered_map keeps references to its values valid when it grows, so later insertions do
    // not disturb the returned one.
    return cache_.emplace(std::move(key), entry).first->second.text;
}

void LabelPainter::endFrame() {
    ++frame_;
    if (cache_.size() <= kCacheLimit)
        return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used at frame 100 survives at frame 220 and goes at 221. If more than
        // kCacheLimit entries are recent, all of them stay and the cache remains above the limit.
        if (frame_ - it->second.lastUsed > static_cast<unsigned long>(kKeepFrames)) {
            if (it->second.text.texture)
                SDL_DestroyTexture(it->second.text.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Drops the textures but leaves the fonts open, so texts can be rendered again at once.
void LabelPainter::clear() {
    for (auto& entry : cache_) {
        if (entry.second.text.texture)
            SDL_DestroyTexture(entry.second.text.texture);
    }
    cache_.clear();
}

}  // namespace orv
