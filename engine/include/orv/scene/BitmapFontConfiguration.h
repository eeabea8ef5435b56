#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv {

// The metrics of a bitmap font, read from the text form of an AngelCode
// ".fnt" file: line height, the pages (pictures) and per character its cell
// in a page, its offsets and its advance, and kerning pairs. Lines the reader
// does not know are skipped; missing numbers read 0.
// Invariant: a configuration that parse() accepted has a line height above 0.
class BitmapFontConfiguration {
public:
    struct Glyph {
        // The cell in its page, pixels from the page's top-left corner.
        int x = 0, y = 0, width = 0, height = 0;
        // From the pen to the cell's top-left corner, y downwards.
        int xOffset = 0, yOffset = 0;
        int xAdvance = 0;
        int page = 0;
    };

    // False, leaving `out` alone, when the text has no "common" line with a
    // positive line height (it is not a font).
    static bool parse(const std::string& text, BitmapFontConfiguration* out);

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    // The glyph of a code point, or null.
    const Glyph* glyph(char32_t codePoint) const;
    std::size_t glyphCount() const { return glyphs_.size(); }
    // Extra advance between the pair, 0 for most.
    int kerning(char32_t first, char32_t second) const;
    // Page files by page id, as the font names them.
    const std::vector<std::string>& getPages() const { return pages_; }
    // The loader resolves the names beside the font file.
    void setPages(std::vector<std::string> pages) { pages_ = std::move(pages); }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kernings_;
    std::vector<std::string> pages_;
};

}  // namespace orv
