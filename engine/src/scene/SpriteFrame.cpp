/*
 * Describes a piece of a texture, keeping a reference to that texture for as long as the frame
 * lives.
 */
#include "orv/scene/SpriteFrame.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Texture2D.h"

namespace orv {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Point& offset, const Size& originalSize) {
    return createAutoreleased(new (std::nothrow) SpriteFrame(), [&](SpriteFrame* frame) {
        frame->texture_ = texture;
        if (texture)
            texture->retain();
        frame->rect_ = rect;
        frame->rotated_ = rotated;
        frame->offset_ = offset;
        // Without an original width the picture counts as untrimmed, so its full size is that of
        // the rectangle.
        frame->originalSize_ = originalSize.width > 0 ? originalSize : rect.size;
        return true;
    });
}

SpriteFrame::~SpriteFrame() {
    ORV_SAFE_RELEASE(texture_);
}

}  // namespace orv
