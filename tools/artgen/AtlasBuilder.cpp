/*
 * Turns art entries into picture files with the text that describes them. For an atlas, frames are
 * given places on a page, painted one by one on canvases of their own, pasted in, and listed in a
 * property list with the same positions. For a bitmap font, the glyphs are measured and placed
 * first, then drawn on a page sized from that layout, and the same cells become the text file.
 * Both writers save the picture before the text and report failure by returning false with a
 * message in `error`, which must not be null.
 */
#include "AtlasBuilder.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Placeholders.h"

namespace artgen {

namespace {

// Added to the right of and below each picture, so those in the first row and column touch the
// page border. The font file's "spacing=2,2" repeats this number as plain text and has to change
// with it.
constexpr int kPadding = 2;

// Quotes are left alone, so the result suits the text between tags but not an attribute value.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Binary mode keeps the line ends as "\n" on every platform. A stream that failed to open stays
// failed, so the one check after writing covers that case too.
bool writeText(const std::string& path, const std::string& text, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

// A name without a dot comes back whole, because npos as a length takes everything.
std::string stem(const std::string& name) {
    return name.substr(0, name.rfind('.'));
}

}  // namespace

// The result points at the caller's entries and does not own them, so they must outlive it. It
// comes back in packing order, not in the order of `frames`.
std::vector<PackedFrame> packFrames(const std::vector<const ArtEntry*>& frames, int* width,
                                    int* height) {
    std::vector<const ArtEntry*> order = frames;
    // The stable sort keeps frames of equal height in list order, so the same list gives the same
    // page.
    std::stable_sort(order.begin(), order.end(),
                     [](const ArtEntry* a, const ArtEntry* b) { return a->height > b->height; });
    int widest = 0;
    long area = 0;
    for (const ArtEntry* e : order) {
        widest = std::max(widest, e->width + kPadding);
        area += static_cast<long>(e->width + kPadding) * (e->height + kPadding);
    }
    // Roughly square pages, never narrower than the widest frame.
    int pageWidth = 256;
    // The area ignores space wasted on shelves, so the page can still end up taller than wide. Ten
    // frames of 100x100 need 10 * 102 * 102 = 104040 pixels: 256 squared is too small, so the
    // width becomes 512. Five fit on a shelf (510 pixels), two shelves make 204, and that height
    // is already a multiple of 4.
    while (pageWidth < widest || static_cast<long>(pageWidth) * pageWidth < area)
        pageWidth *= 2;
    std::vector<PackedFrame> packed;
    int x = 0, y = 0, shelf = 0;
    for (const ArtEntry* e : order) {
        // At x = 0 this cannot be true, since the page is at least as wide as the widest padded
        // frame. An empty shelf is therefore never skipped.
        if (x + e->width + kPadding > pageWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        packed.push_back({e, x, y});
        x += e->width + kPadding;
        shelf = std::max(shelf, e->height + kPadding);
    }
    *width = pageWidth;
    *height = std::max(4, (y + shelf + 3) / 4 * 4);
    return packed;
}

std::string atlasPropertyList(const std::vector<PackedFrame>& frames, const std::string& pageName,
                              int pageWidth, int pageHeight) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame& f : frames) {
        // Frames are packed whole and upright, which is why the offset is zero, `rotated` is false
        // and the source size equals the frame size.
        const ArtEntry& e = *f.entry;
        out << "        <key>" << xmlEscaped(e.name) << "</key>\n        <dict>\n"
            << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{"
            << e.width << "," << e.height << "}}</string>\n"
            << "            <key>offset</key>\n            <string>{0,0}</string>\n"
            << "            <key>rotated</key>\n            <false/>\n"
            << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << e.width
            << "," << e.height << "}}</string>\n"
            << "            <key>sourceSize</key>\n            <string>{" << e.width << ","
            << e.height << "}</string>\n        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
        << "        <key>format</key>\n        <integer>2</integer>\n"
        << "        <key>realTextureFileName</key>\n        <string>" << xmlEscaped(pageName)
        << "</string>\n"
        << "        <key>size</key>\n        <string>{" << pageWidth << "," << pageHeight
        << "}</string>\n"
        << "        <key>textureFileName</key>\n        <string>" << xmlEscaped(pageName)
        << "</string>\n    </dict>\n</dict>\n</plist>\n";
    return out.str();
}

bool writeAtlas(const std::string& atlas, const std::vector<const ArtEntry*>& frames,
                const std::string& folder, FontSet& fonts, std::string* error) {
    int width = 0, height = 0;
    const std::vector<PackedFrame> packed = packFrames(frames, &width, &height);
    Canvas page(width, height);
    for (const PackedFrame& f : packed) {
        // Painting on a canvas of the frame's own size clips whatever the placeholder draws past
        // its edge, so it cannot reach a neighbour on the page.
        Canvas picture(f.entry->width, f.entry->height);
        paintPlaceholder(*f.entry, picture, fonts);
        page.paste(picture, f.x, f.y);
    }
    // "GameCard.plist" gets the page "GameCard.png". The property list names it without the
    // folder, as both files are written side by side.
    const std::string pageName = stem(atlas) + ".png";
    if (!page.savePng(folder + "/" + pageName)) {
        *error = "cannot write " + folder + "/" + pageName + ": " + SDL_GetError();
        return false;
    }
    return writeText(folder + "/" + atlas, atlasPropertyList(packed, pageName, width, height),
                     error);
}

bool writeBitmapFont(const ArtEntry& entry, const std::string& folder, FontSet& fonts,
                     std::string* error) {
    // The font belongs to the set and must not be closed here.
    TTF_Font* font = fonts.font(entry.fontSize, true);
    if (!font) {
        *error = std::string("cannot open the font: ") + TTF_GetError();
        return false;
    }
    // The rim adds one pixel on every side of a glyph, hence the 2 * outline in heights and
    // widths.
    const int outline = 1;
    const int lineHeight = TTF_FontLineSkip(font) + 2 * outline;
    const int cellHeight = TTF_FontHeight(font) + 2 * outline;
    struct Cell {
        int code, x, y, width, advance;
    };
    std::vector<Cell> cells;
    const int pageWidth = 512;
    int x = 0, y = 0;
    for (int code = 32; code < 127; ++code) {
        int minX, maxX, minY, maxY, advance = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance);
        // A glyph whose ink reaches past its advance gets the wider cell, so its right side is not
        // cut off.
        const int width = std::max(advance, maxX) + 2 * outline;
        if (x + width + kPadding > pageWidth) {
            x = 0;
            y += cellHeight + kPadding;
        }
        // The advance counts the outline once although the cell holds it twice, so the rims of
        // neighbouring letters overlap a little instead of spreading the text.
        cells.push_back({code, x, y, width, advance + outline});
        x += width + kPadding;
    }
    // Rounded up to a multiple of 4: 101 becomes 104. The canvas needs this height when it is
    // made, so all cells are placed before anything is drawn.
    const int pageHeight = (y + cellHeight + 3) / 4 * 4;
    Canvas page(pageWidth, pageHeight);
    for (const Cell& cell : cells) {
        // The maximum width of 0 turns shrinking off. A shrunken glyph would no longer match the
        // metrics measured above.
        page.text(fonts, std::string(1, static_cast<char>(cell.code)), cell.x + cell.width / 2.0f,
                  cell.y + cellHeight / 2.0f, entry.fontSize, Rgba{255, 236, 170, 255}, true, 0,
                  outline, Rgba{90, 45, 10, 255});
    }
    const std::string pageName = stem(entry.name) + ".png";
    if (!page.savePng(folder + "/" + pageName)) {
        *error = "cannot write " + folder + "/" + pageName + ": " + SDL_GetError();
        return false;
    }
    // The baseline is the font's ascent plus the outline, because the rim pushes the glyph down by
    // that much.
    std::ostringstream fnt;
    fnt << "info face=\"" << stem(entry.name) << "\" size=" << entry.fontSize
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=2,2\n"
        << "common lineHeight=" << lineHeight << " base=" << TTF_FontAscent(font) + outline
        << " scaleW=" << pageWidth << " scaleH=" << pageHeight << " pages=1 packed=0\n"
        << "page id=0 file=\"" << pageName << "\"\n"
        << "chars count=" << cells.size() << "\n";
    // Cells span the full font height and include the rim, so the offsets can stay zero.
    for (const Cell& cell : cells) {
        fnt << "char id=" << cell.code << " x=" << cell.x << " y=" << cell.y
            << " width=" << cell.width << " height=" << cellHeight
            << " xoffset=0 yoffset=0 xadvance=" << cell.advance << " page=0 chnl=0\n";
    }
    return writeText(folder + "/" + entry.name, fnt.str(), error);
}

}  // namespace artgen
