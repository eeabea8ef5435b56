// The nine-slice factories that find their picture or frame by name, apart
// from the node so that it depends on the caches only where a name has to be
// looked up.
#include <string>

#include "orv/base/Log.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

namespace orv {

NineSliceSprite* NineSliceSprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        ORV_LOG_WARNING("picture %s is missing; showing a placeholder", filename.c_str());
        texture = Texture2D::createPlaceholder(filename,
                                               SpriteFrameCache::placeholderSizeForFrame(filename));
    }
    if (!texture)
        return nullptr;
    const Size& size = texture->getContentSize();
    return createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, size.width, size.height)),
                                 capInsets);
}

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName,
                                                            const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(frameName),
                                 capInsets);
}

}  // namespace orv
