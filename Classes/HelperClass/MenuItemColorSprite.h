#pragma once

#include "orv/widgets/MenuItemSprite.h"

// A button with one image that greys while pressed or disabled.
// Invariant: the image is (166, 166, 166) while pressed or disabled, white
// otherwise.
// Retains the image as a child.
class MenuItemColorSprite : public orv::MenuItemSprite {
public:
    // Returns an autoreleased item, or null without an image. Does not retain
    // the target.
    static MenuItemColorSprite* create(orv::Node* sprite, orv::Ref* target,
                                       orv::SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemColorSprite() = default;
};
