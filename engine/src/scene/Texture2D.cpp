/*
 * Makes autoreleased texture objects from a path and a pixel size; a placeholder is built the same
 * way and flagged once creation has succeeded.
 */
#include "orv/scene/Texture2D.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

Texture2D* Texture2D::create(const std::string& path, const Size& pixelSize) {
    return createAutoreleased(new (std::nothrow) Texture2D(path, pixelSize));
}

Texture2D* Texture2D::createPlaceholder(const std::string& path, const Size& pixelSize) {
    Texture2D* texture = create(path, pixelSize);
    if (texture)
        texture->setPlaceholder(true);
    return texture;
}

}  // namespace orv
