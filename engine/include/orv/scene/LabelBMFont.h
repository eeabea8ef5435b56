#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orv/render/DrawCommands.h"
#include "orv/scene/BitmapFontConfiguration.h"
#include "orv/scene/Node.h"

namespace orv {

// Text drawn from the glyphs of a bitmap font (".fnt" with its page
// pictures). The anchor is the centre by default; lines are left aligned.
// Metrics: with the font's metrics, each line is as wide as its advances and
// kerning and as high as the font's line height; a font file that is missing
// or unreadable gives estimated metrics of 12 points (0.6 x 20) per character
// and 24 points per line, and nothing to draw.
// Invariant: the content size always matches the text.
class LabelBMFont : public Node {
public:
    // Each returns an autoreleased label.
    static LabelBMFont* create();
    // Reads the font file through the search paths.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    // With metrics already read; null metrics estimate.
    static LabelBMFont* createWithConfiguration(
        const std::string& text, const std::string& fntFile,
        std::shared_ptr<const BitmapFontConfiguration> configuration);

    bool init() override;
    virtual bool initWithConfiguration(
        const std::string& text, const std::string& fntFile,
        std::shared_ptr<const BitmapFontConfiguration> configuration);

    // Lays the text out again and resizes the label.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getFntFile() const { return fntFile_; }
    bool hasFontMetrics() const { return configuration_ != nullptr; }
    // Glyphs that would be drawn; characters the font lacks are left out.
    const std::vector<GlyphRunDraw::Glyph>& getGlyphs() const { return glyphs_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    LabelBMFont() = default;

private:
    void layout();

    std::string text_;
    std::string fntFile_;
    std::shared_ptr<const BitmapFontConfiguration> configuration_;
    std::vector<GlyphRunDraw::Glyph> glyphs_;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace orv
