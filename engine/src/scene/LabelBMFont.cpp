/*
 * Lays out text with a bitmap font and hands the placed glyphs to the renderer. Initialising and
 * setString both store their input and run layout, which fills glyphs_ and the content size; draw
 * merely copies that result. Without a configuration the label has no glyphs but still takes an
 * estimated size, so it occupies space and draws nothing.
 */
#include "orv/scene/LabelBMFont.h"

#include <algorithm>
#include <new>

#include "Utf8.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/render/Renderer.h"

namespace orv {

namespace {

// Estimates for a font whose file could not be read.
constexpr float kEstimatedAdvance = 0.6f * 20;
constexpr float kEstimatedLineHeight = 1.2f * 20;

}  // namespace

LabelBMFont* LabelBMFont::create() {
    return createAutoreleased(new (std::nothrow) LabelBMFont(), &LabelBMFont::init);
}

LabelBMFont* LabelBMFont::createWithConfiguration(
    const std::string& text, const std::string& fntFile,
    std::shared_ptr<const BitmapFontConfiguration> configuration) {
    return createAutoreleased(new (std::nothrow) LabelBMFont(), &LabelBMFont::initWithConfiguration,
                              text, fntFile, std::move(configuration));
}

bool LabelBMFont::init() {
    return initWithConfiguration("", "", nullptr);
}

bool LabelBMFont::initWithConfiguration(
    const std::string& text, const std::string& fntFile,
    std::shared_ptr<const BitmapFontConfiguration> configuration) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fntFile_ = fntFile;
    configuration_ = std::move(configuration);
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    const std::vector<std::string> lines = utf8::splitLines(text_);
    // The estimate is about 12 for each code point and 24 for each line, so "abc" measures 36 by
    // 24.
    if (!configuration_) {
        float width = 0;
        for (const std::string& line : lines)
            width =
                std::max(width, kEstimatedAdvance * static_cast<float>(utf8::decode(line).size()));
        setContentSize(Size(width, kEstimatedLineHeight * static_cast<float>(lines.size())));
        return;
    }
    const auto lineHeight = static_cast<float>(configuration_->getLineHeight());
    const float height = lineHeight * static_cast<float>(lines.size());
    float width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Font cells measure y downwards from the line's top.
        const float top = height - lineHeight * static_cast<float>(i);
        float pen = 0;
        char32_t previous = 0;
        for (char32_t c : utf8::decode(lines[i])) {
            const BitmapFontConfiguration::Glyph* glyph = configuration_->glyph(c);
            if (!glyph)
                continue;
            // previous starts at 0 on each line, so kerning joins only glyphs of the same line. A
            // code point the font lacks is skipped without touching previous, so the glyphs on
            // either side of it are kerned as a pair.
            if (previous)
                pen += static_cast<float>(configuration_->kerning(previous, c));
            GlyphRunDraw::Glyph placed;
            placed.source =
                Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                     static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            placed.page = glyph->page;
            // The target's origin is its bottom-left corner with y up, so both the offset and the
            // height are taken from the line's top. With top 40, yOffset 5 and height 20, the
            // glyph's bottom lies at 15.
            placed.target =
                Rect(pen + static_cast<float>(glyph->xOffset),
                     top - static_cast<float>(glyph->yOffset + glyph->height),
                     static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            // A glyph with an empty box, such as a space may have, moves the pen but adds nothing
            // to draw.
            if (glyph->width > 0 && glyph->height > 0)
                glyphs_.push_back(placed);
            pen += static_cast<float>(glyph->xAdvance);
            previous = c;
        }
        width = std::max(width, pen);
    }
    setContentSize(Size(width, height));
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    // layout fills glyphs_ only when there is a configuration, so this test also covers the use of
    // configuration_ below.
    if (!renderer || glyphs_.empty())
        return;
    GlyphRunDraw draw;
    draw.node = this;
    draw.source = GlyphRunDraw::Source::BitmapFont;
    draw.transform = worldTransform;
    draw.pages = configuration_->getPages();
    draw.glyphs = glyphs_;
    draw.size = contentSize_;
    draw.color = displayedColor_;
    draw.opacity = displayedOpacity_;
    draw.blend = blendFunc_;
    renderer->drawGlyphRun(draw);
}

}  // namespace orv
