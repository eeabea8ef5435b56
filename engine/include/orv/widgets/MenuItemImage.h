#pragma once

#include <string>

#include "orv/widgets/MenuItemSprite.h"

namespace orv {

// A sprite menu item whose images are sprites made from picture files
// through the search paths. An empty file name leaves that image out.
class MenuItemImage : public MenuItemSprite {
public:
    // Each returns an autoreleased item, or null when the normal picture
    // cannot be made into a sprite.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "",
                                 const MenuCallback& callback = MenuCallback());
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuCallback& callback);
    // Does not retain the target.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Ref* target, SEL_MenuHandler selector);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Ref* target,
                                 SEL_MenuHandler selector);

    bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                       const std::string& disabledFile, const MenuCallback& callback);

protected:
    MenuItemImage() = default;
};

}  // namespace orv
