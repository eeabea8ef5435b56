// The sprite factories that find their picture or frame by name. They live
// apart from the sprite itself so that the node depends on the texture and
// frame caches only where a name has to be looked up.
#include <string>

#include "orv/base/Log.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

namespace orv {

namespace {

Texture2D* textureOrPlaceholder(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename))
        return texture;
    ORV_LOG_WARNING("picture %s is missing; showing a placeholder", filename.c_str());
    return Texture2D::createPlaceholder(filename,
                                        SpriteFrameCache::placeholderSizeForFrame(filename));
}

}  // namespace

Sprite* Sprite::create(const std::string& filename) {
    return createWithTexture(textureOrPlaceholder(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(textureOrPlaceholder(filename), rect);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(frameName));
}

void Sprite::setDisplayFrameWithName(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        setDisplayFrame(frame);
}

}  // namespace orv
