#pragma once

#include <string>

#include "orv/base/Color.h"
#include "orv/render/DrawCommands.h"
#include "orv/scene/Node.h"

namespace orv {

class SpriteFrame;
class Texture2D;

// Shows one sprite frame (a texture rectangle). Its content size is the
// frame's original size; the anchor is the centre by default.
// Retains its frame and texture.
// Invariants:
// - A sprite made from a texture shows a frame of that texture and rectangle,
//   so displayFrame() is null only for a sprite made empty.
// - A trimmed frame's image is drawn where the atlas cut it from: centred in
//   the content size, moved by the frame's offset.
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
    // True when the sprite shows the frame's texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Switches to the cached frame of that name.
    void setDisplayFrameWithName(const std::string& frameName);

    // Retains the texture and releases the old one. A sprite without a
    // rectangle takes the whole texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Shows that upright rectangle of the texture and resizes the sprite.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The card flip: degrees turned about the vertical axis through the
    // sprite's centre (0 flat, 90 edge on, 180 seen from behind) and the
    // viewer's tilt while it turns. The renderer draws the perspective; the
    // content size and hit tests stay flat.
    void setAxisTurn(float degrees) { axisTurn_ = degrees; }
    float getAxisTurn() const { return axisTurn_; }
    void setAxisTilt(float degrees) { axisTilt_ = degrees; }
    float getAxisTilt() const { return axisTilt_; }

    // What draw() hands the renderer for this transform; a progress timer
    // draws its sprite through it.
    SpriteDraw spriteDraw(const AffineTransform& worldTransform) const;
    void draw(Renderer* renderer, const AffineTransform& worldTransform) override;

protected:
    Sprite() = default;
    // Shows that part of the texture: the image of `rect` (upright size)
    // inside a content of `originalSize`, moved by `offset` from the centre.
    void showTextureRect(const Rect& rect, bool rotated, const Point& offset,
                         const Size& originalSize);

    SpriteFrame* frame_ = nullptr;
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    bool rotated_ = false;
    // Where the image lands in the content.
    Rect quad_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
    float axisTurn_ = 0;
    float axisTilt_ = 0;
};

}  // namespace orv
