#pragma once

#include <string>

#include "orv/base/Color.h"
#include "orv/scene/Node.h"

namespace orv {

class SpriteFrame;
class Texture2D;

// Shows one sprite frame (a texture rectangle). Its content size is the
// frame's original size; the anchor is the centre by default.
// Retains its frame and texture.
class Sprite : public Node {
public:
    // Each returns an autoreleased sprite, or null when it cannot be made.
    static Sprite* create();
    // A picture file through the search paths; a missing file shows a
    // placeholder texture.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame from the frame cache; a name no loaded atlas holds gives the
    // cache's placeholder frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // Retains the frame and releases the old one; resizes the sprite.
    virtual void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Switches to the cached frame of that name.
    void setDisplayFrameWithName(const std::string& frameName);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Sprite() = default;

    SpriteFrame* frame_ = nullptr;
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace orv
