#include "orv/scene/Texture2D.h"

#include <new>

namespace orv {

Texture2D* Texture2D::create(const std::string& path, const Size& pixelSize) {
    auto* texture = new (std::nothrow) Texture2D(path, pixelSize);
    if (texture)
        texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPlaceholder(const std::string& path, const Size& pixelSize) {
    Texture2D* texture = create(path, pixelSize);
    if (texture)
        texture->setPlaceholder(true);
    return texture;
}

}  // namespace orv
