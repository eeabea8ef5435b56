#pragma once

#include <string>

#include "orv/scene/Node.h"
#include "orv/scene/TextAlignment.h"

namespace orv {

// Text in a system font ("Helvetica Bold", "Marker Felt"), laid out by the
// renderer. The anchor is the centre by default.
// Headless metrics, which the desktop renderer does not change:
// - with dimensions, the content size is the dimensions (a zero width or
//   height is measured as below);
// - otherwise the width is the widest line at 0.6 x font size per ASCII
//   character and 1.0 x font size per other character (UTF-8 code point), and
//   the height is 1.2 x font size per line; '\n' breaks lines.
// Invariant: the content size always matches the text, font size and
// dimensions.
class LabelTTF : public Node {
public:
    // Each returns an autoreleased label.
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment);

    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName,
                                float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                                TextVAlignment vAlignment);

    // Each setter below measures the label again.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    // A negative size counts as 0.
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // The estimate above for any text and font size.
    static Size measure(const std::string& text, float fontSize);

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    LabelTTF() = default;

private:
    void updateSize();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Center;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
};

}  // namespace orv
