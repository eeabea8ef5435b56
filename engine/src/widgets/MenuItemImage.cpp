/*
 * Builds a sprite menu item from image file names. Each create overload ends in initWithFiles,
 * which loads the sprites and passes them to the inherited initWithImages; showing and swapping
 * them is left to the base class.
 */
#include "orv/widgets/MenuItemImage.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"

namespace orv {

namespace {
// An empty name gives null rather than a load attempt. The base class accepts null for the
// selected and disabled images and falls back to the normal one, but a null normal image makes
// initialisation fail.
Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile,
                                     const MenuCallback& callback) {
    return createAutoreleased(new (std::nothrow) MenuItemImage(), &MenuItemImage::initWithFiles,
                              normalFile, selectedFile, disabledFile, callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const MenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Ref* target, SEL_MenuHandler selector) {
    return create(normalFile, selectedFile, "", target, selector);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target,
                                     SEL_MenuHandler selector) {
    // Created with an empty callback first; setTarget then wraps the pair into a callback, so both
    // styles of create share one initialisation. A failed create skips that step and returns null.
    MenuItemImage* item = create(normalFile, selectedFile, disabledFile, MenuCallback());
    if (item)
        item->setTarget(target, selector);
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const MenuCallback& callback) {
    return initWithImages(spriteOrNull(normalFile), spriteOrNull(selectedFile),
                          spriteOrNull(disabledFile), callback);
}

}  // namespace orv
