#pragma once

#include <string>

#include "orv/base/Color.h"
#include "orv/scene/Node.h"

namespace orv {

class SpriteFrame;

// An image drawn at any size with its four corners unstretched: the edges
// stretch along one axis and the centre along both. Cap insets name the
// stretchable centre in image points from the image's top-left corner; with
// none given the middle third each way stretches. The content size is the
// preferred size, the image's own size until set. Retains its frame.
// Invariant: getCapInsets() lies inside the image.
class NineSliceSprite : public Node {
public:
    // Each returns an autoreleased node, or null when it cannot be made.
    // A picture file through the search paths; a missing file shows a
    // placeholder.
    static NineSliceSprite* create(const std::string& filename, const Rect& capInsets = Rect());
    // A frame from the frame cache (its placeholder when no atlas holds it).
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets = Rect());
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame,
                                                  const Rect& capInsets = Rect());
    ~NineSliceSprite() override;

    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Retains the frame and releases the old one; the preferred size stays.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // The image's own size.
    Size getOriginalSize() const;

    // An empty rectangle means the middle third; the rest is clamped into
    // the image.
    void setCapInsets(const Rect& capInsets);
    Rect getCapInsets() const;
    // Sets the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    NineSliceSprite() = default;

private:
    SpriteFrame* frame_ = nullptr;
    Rect capInsets_;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace orv
