/*
 * Draws a sprite frame as a picture stretched in nine parts. The sprite owns one reference to its
 * frame. The cap insets are stored as given and fitted to the current frame each time getCapInsets
 * is called, so they stay usable when the frame changes. draw hands over the frame, the fitted
 * insets and the content size; the parts are not cut here.
 */
#include "orv/scene/NineSliceSprite.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/render/Renderer.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"

namespace orv {

NineSliceSprite* NineSliceSprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!ORV_CHECK(frame != nullptr, "creating a nine-slice sprite from a null frame"))
        return nullptr;
    return createAutoreleased(new (std::nothrow) NineSliceSprite(),
                              &NineSliceSprite::initWithSpriteFrame, frame, capInsets);
}

NineSliceSprite::~NineSliceSprite() {
    ORV_SAFE_RELEASE(frame_);
}

bool NineSliceSprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!ORV_CHECK(frame != nullptr, "initialising a nine-slice sprite with a null frame"))
        return false;
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSpriteFrame(frame);
    capInsets_ = capInsets;
    // The size follows the frame only here. A later setSpriteFrame keeps the size and stretches
    // the new picture to it.
    setContentSize(frame->getOriginalSize());
    return true;
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    if (!ORV_CHECK(frame != nullptr, "showing a null frame in a nine-slice sprite"))
        return;
    // Retained before the old frame is released: if both are the same object, releasing first
    // could destroy it.
    frame->retain();
    ORV_SAFE_RELEASE(frame_);
    frame_ = frame;
}

Size NineSliceSprite::getOriginalSize() const {
    return frame_ ? frame_->getOriginalSize() : Size();
}

void NineSliceSprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
}

Rect NineSliceSprite::getCapInsets() const {
    const Size image = frame_ ? frame_->getRect().size : Size();
    // Insets without an area mean thirds: a 90 by 60 frame gets a centre at (30, 20) that measures
    // 30 by 20.
    if (capInsets_.size.width <= 0 || capInsets_.size.height <= 0)
        return Rect(image.width / 3, image.height / 3, image.width / 3, image.height / 3);
    // The centre is cut to the picture: at a picture width of 90, x = 80 with width 30 keeps x and
    // is left with width 10.
    const float x = std::clamp(capInsets_.origin.x, 0.0f, image.width);
    const float y = std::clamp(capInsets_.origin.y, 0.0f, image.height);
    return Rect(x, y, std::min(capInsets_.size.width, image.width - x),
                std::min(capInsets_.size.height, image.height - y));
}

void NineSliceSprite::draw(Renderer* renderer, const AffineTransform& worldTransform) {
    if (!renderer || !frame_)
        return;
    NineSliceDraw draw;
    draw.node = this;
    draw.texture = frame_->getTexture();
    draw.textureRect = frame_->getRect();
    draw.rotated = frame_->isRotated();
    draw.capInsets = getCapInsets();
    draw.transform = worldTransform;
    draw.size = contentSize_;
    draw.color = displayedColor_;
    draw.opacity = displayedOpacity_;
    draw.blend = blendFunc_;
    renderer->drawNineSlice(draw);
}

}  // namespace orv
