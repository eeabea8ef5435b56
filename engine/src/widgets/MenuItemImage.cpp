#include "orv/widgets/MenuItemImage.h"

#include <new>

#include "orv/scene/Sprite.h"

namespace orv {

namespace {
Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile,
                                     const MenuCallback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithFiles(normalFile, selectedFile, disabledFile, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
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
