/*
 * Keeps a label's text, font and alignment, and estimates its size from fixed ratios instead of
 * font metrics. measure makes the estimate, and updateSize lets positive dimensions replace it and
 * stores the result as the content size. The setters for text, font and dimensions run updateSize,
 * while the alignment setters need not, since alignment does not change the box. draw passes the
 * text and settings on to the renderer, and no glyphs are placed here.
 */
#include "orv/scene/LabelTTF.h"

#include <algorithm>
#include <new>

#include "Utf8.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/render/Renderer.h"

namespace orv {

namespace {

// These three are multiples of the font size.
constexpr float kAsciiWidth = 0.6f;
constexpr float kOtherWidth = 1.0f;
constexpr float kLineHeight = 1.2f;

}  // namespace

LabelTTF* LabelTTF::create() {
    return createAutoreleased(new (std::nothrow) LabelTTF(), &LabelTTF::init);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment) {
    return create(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    return createAutoreleased(new (std::nothrow) LabelTTF(), &LabelTTF::initWithString, text,
                              fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool LabelTTF::init() {
    return initWithString("", "Helvetica", 12, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment,
                              TextVAlignment vAlignment) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    // The comparison is also false for NaN, so such a size ends as 0 just as a negative one does.
    fontSize_ = (fontSize > 0 ? fontSize : 0.0f);
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    updateSize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    text_ = text;
    updateSize();
}

// measure does not look at the font name, so the size comes out the same as before.
void LabelTTF::setFontName(const std::string& fontName) {
    fontName_ = fontName;
    updateSize();
}

void LabelTTF::setFontSize(float fontSize) {
    fontSize_ = (fontSize > 0 ? fontSize : 0.0f);
    updateSize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    updateSize();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    hAlignment_ = alignment;
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    vAlignment_ = alignment;
}

// Code points below 128 count 0.6 of the font size and others count 1.0; the widest line sets the
// width. At size 20, "Hi" measures 24 by 24, and a second line "abc" makes it 36 by 48.
Size LabelTTF::measure(const std::string& text, float fontSize) {
    const std::vector<std::string> lines = utf8::splitLines(text);
    float width = 0;
    for (const std::string& line : lines) {
        float lineWidth = 0;
        for (char32_t c : utf8::decode(line))
            lineWidth += (c < 0x80 ? kAsciiWidth : kOtherWidth) * fontSize;
        width = std::max(width, lineWidth);
    }
    return Size(width, kLineHeight * fontSize * static_cast<float>(lines.size()));
}

// A dimension of 0 or less leaves its axis to the text. Text measured at 36 by 48 with dimensions
// 100 by 0 becomes 100 by 48; the height is not recomputed for lines wrapped to that width.
void LabelTTF::updateSize() {
    Size size = measure(text_, fontSize_);
    if (dimensions_.width > 0)
        size.width = dimensions_.width;
    if (dimensions_.height > 0)
        size.height = dimensions_.height;
    setContentSize(size);
}

void LabelTTF::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    // An empty label is not drawn even when its dimensions give it a box.
    if (!renderer || text_.empty())
        return;
    LabelDraw draw;
    draw.node = this;
    draw.transform = worldTransform;
    draw.text = text_;
    draw.fontName = fontName_;
    draw.fontSize = fontSize_;
    draw.dimensions = dimensions_;
    draw.hAlignment = hAlignment_;
    draw.vAlignment = vAlignment_;
    draw.size = contentSize_;
    draw.color = displayedColor_;
    draw.opacity = displayedOpacity_;
    renderer->drawLabel(draw);
}

}  // namespace orv
