#pragma once

#include <string>

#include "orv/base/Color.h"
#include "orv/scene/Node.h"

namespace orv {

// Text drawn from a character map: a picture of equal cells, the first
// holding `startChar` and each next cell the next byte value, row by row.
// Each byte of the text is one cell, so the content size is bytes x item
// width by item height. The anchor is the bottom left by default.
// Invariant: the content size always matches the text.
class LabelAtlas : public Node {
public:
    // Returns an autoreleased label, or null for a cell with no area.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, char startChar);

    virtual bool initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, char startChar);

    // Resizes the label.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }
    // The cell of the character at a byte of the text; -1 for a byte before
    // the first cell (drawn as a gap).
    int cellAt(std::size_t index) const;

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    LabelAtlas() = default;

private:
    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = 0;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace orv
