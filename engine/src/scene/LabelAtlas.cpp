/*
 * Shows text with pictures cut from a grid of equal cells, one cell for each byte of the text.
 * cellAt turns a byte into its distance from the start character, and draw lines the cells up from
 * left to right in one glyph run.
 */
#include "orv/scene/LabelAtlas.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/render/Renderer.h"

namespace orv {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, char startChar) {
    return createAutoreleased(new (std::nothrow) LabelAtlas(), &LabelAtlas::initWithString, text,
                              charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, char startChar) {
    if (!ORV_CHECK(itemWidth > 0 && itemHeight > 0, "character map cells need an area"))
        return false;
    if (!Node::init())
        return false;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Comes last because setString measures the text with the cell size stored above.
    setString(text);
    return true;
}

// The width counts bytes, also those that draw nothing: 5 bytes in cells 12 wide make 60.
void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                        static_cast<float>(itemHeight_)));
}

// With '0' as the start character, '7' gives cell 7, while a space gives -1 because 32 - 48 is
// negative. An index past the end gives -1 as well.
int LabelAtlas::cellAt(std::size_t index) const {
    if (index >= text_.size())
        return -1;
    // Bytes, not chars: a character map may hold cells past 127.
    const int cell =
        static_cast<unsigned char>(text_[index]) - static_cast<unsigned char>(startChar_);
    return cell < 0 ? -1 : cell;
}

void LabelAtlas::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || text_.empty())
        return;
    GlyphRunDraw draw;
    draw.node = this;
    draw.source = GlyphRunDraw::Source::CharacterMap;
    draw.transform = worldTransform;
    draw.pages.push_back(charMapFile_);
    draw.cellSize = Size(static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    draw.glyphs.reserve(text_.size());
    for (std::size_t i = 0; i < text_.size(); ++i) {
        const int cell = cellAt(i);
        // A byte before the start character leaves a gap. The target below is placed by i rather
        // than by the glyphs added so far, which keeps it in step with the width from setString.
        if (cell < 0)
            continue;
        GlyphRunDraw::Glyph glyph;
        glyph.cell = cell;
        glyph.target = Rect(static_cast<float>(i) * draw.cellSize.width, 0, draw.cellSize.width,
                            draw.cellSize.height);
        draw.glyphs.push_back(glyph);
    }
    draw.size = contentSize_;
    draw.color = displayedColor_;
    draw.opacity = displayedOpacity_;
    draw.blend = blendFunc_;
    renderer->drawGlyphRun(draw);
}

}  // namespace orv
