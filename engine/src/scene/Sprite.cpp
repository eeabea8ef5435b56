/*
 * Shows a rectangle of a texture as a node. The factories reject null input where they need a
 * texture or frame, then hand a fresh object to one of the init methods. A new rectangle goes
 * through showTextureRect, which sets the content size and the quad together. Drawing only reads
 * that state: it is copied into a SpriteDraw record and passed to the renderer. The sprite holds
 * its own references to the texture and the frame until they are replaced or it is destroyed.
 */
#include "orv/scene/Sprite.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/render/Renderer.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"

namespace orv {

namespace {

bool sameTexture(const Texture2D* a, const Texture2D* b) {
    // Two stand-ins for one missing picture are different objects showing the
    // same thing.
    return a == b || (a && b && a->getPath() == b->getPath());
}

}  // namespace

Sprite* Sprite::create() {
    return createAutoreleased(new (std::nothrow) Sprite(), &Sprite::init);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!ORV_CHECK(texture != nullptr, "creating a sprite from a null texture"))
        return nullptr;
    const Size& size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!ORV_CHECK(texture != nullptr, "creating a sprite from a null texture"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Sprite(), &Sprite::initWithTexture, texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!ORV_CHECK(frame != nullptr, "creating a sprite from a null frame"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) Sprite(), &Sprite::initWithSpriteFrame, frame);
}

Sprite::~Sprite() {
    ORV_SAFE_RELEASE(frame_);
    ORV_SAFE_RELEASE(texture_);
}

// A plain sprite has no texture and an empty rectangle, so draw skips it until a picture is set.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // Retained before the old one is released: if both are the same object, releasing first could
    // destroy it while it is still needed.
    ORV_SAFE_RETAIN(texture);
    ORV_SAFE_RELEASE(texture_);
    texture_ = texture;
    if (texture) {
        SpriteFrame* frame = SpriteFrame::create(texture, rect);
        ORV_SAFE_RETAIN(frame);
        ORV_SAFE_RELEASE(frame_);
        frame_ = frame;
    }
    showTextureRect(rect, false, Point(), rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!ORV_CHECK(frame != nullptr, "initialising a sprite with a null frame"))
        return false;
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!ORV_CHECK(frame != nullptr, "showing a null sprite frame"))
        return;
    frame->retain();
    ORV_SAFE_RELEASE(frame_);
    frame_ = frame;
    Texture2D* texture = frame->getTexture();
    ORV_SAFE_RETAIN(texture);
    ORV_SAFE_RELEASE(texture_);
    texture_ = texture;
    showTextureRect(frame->getRect(), frame->isRotated(), frame->getOffset(),
                    frame->getOriginalSize());
}

// Compares what is shown, not the frame pointer, so another frame object with the same picture,
// rectangle and rotation also counts; offset and original size play no part.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && sameTexture(frame->getTexture(), texture_) &&
           frame->getRect() == textureRect_ && frame->isRotated() == rotated_;
}

void Sprite::setTexture(Texture2D* texture) {
    ORV_SAFE_RETAIN(texture);
    ORV_SAFE_RELEASE(texture_);
    texture_ = texture;
    // Only a sprite with no usable rectangle takes on the whole picture; a rectangle chosen
    // earlier survives a texture swap.
    if (texture && (textureRect_.size.width <= 0 || textureRect_.size.height <= 0)) {
        const Size& size = texture->getContentSize();
        setTextureRect(Rect(0, 0, size.width, size.height));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    showTextureRect(rect, false, Point(), rect.size);
}

// The content size is the untrimmed picture, and the quad is the part of it that has pixels,
// centred and then shifted by the offset. With an original size of 100x80, a rectangle of 60x40
// and an offset of (5, -10), the quad starts at (20 + 5, 20 - 10) = (25, 10).
void Sprite::showTextureRect(const Rect& rect, bool rotated, const Point& offset,
                             const Size& originalSize) {
    textureRect_ = rect;
    rotated_ = rotated;
    setContentSize(originalSize);
    const Point origin((originalSize.width - rect.size.width) / 2 + offset.x,
                       (originalSize.height - rect.size.height) / 2 + offset.y);
    quad_ = Rect(origin, rect.size);
}

SpriteDraw Sprite::spriteDraw(const AffineTransform& worldTransform) const {
    SpriteDraw draw;
    draw.node = this;
    draw.texture = texture_;
    draw.textureRect = textureRect_;
    draw.rotated = rotated_;
    draw.quad = quad_;
    draw.transform = worldTransform;
    draw.size = contentSize_;
    draw.color = displayedColor_;
    draw.opacity = displayedOpacity_;
    draw.flipX = flipX_;
    draw.flipY = flipY_;
    draw.blend = blendFunc_;
    draw.antiAlias = texture_ ? texture_->isAntiAlias() : true;
    draw.axisTurn = axisTurn_;
    draw.axisTilt = axisTilt_;
    return draw;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || quad_.size.width <= 0 || quad_.size.height <= 0)
        return;
    renderer->drawSprite(spriteDraw(worldTransform));
}

}  // namespace orv
