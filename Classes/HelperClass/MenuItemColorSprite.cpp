/*
 * Shows the pressed and disabled states by tinting the one normal image, so no selected or
 * disabled image is passed on. Each state change goes to the base class first and then sets the
 * colour.
 */
#include "HelperClass/MenuItemColorSprite.h"

#include <new>

namespace {
const orv::Color3B kGreyed(166, 166, 166);
}  // namespace

MenuItemColorSprite* MenuItemColorSprite::create(orv::Node* sprite, orv::Ref* target,
                                                 orv::SEL_MenuHandler selector) {
    return orv::createAutoreleased(
        new (std::nothrow) MenuItemColorSprite(), [&](MenuItemColorSprite* item) {
            if (!item->initWithImages(sprite, nullptr, nullptr, orv::MenuCallback()))
                return false;
            // Initialisation was given an empty callback, so the target and selector are attached
            // here.
            item->setTarget(target, selector);
            return true;
        });
}

void MenuItemColorSprite::selected() {
    MenuItemSprite::selected();
    getNormalImage()->setColor(kGreyed);
}

void MenuItemColorSprite::unselected() {
    MenuItemSprite::unselected();
    getNormalImage()->setColor(orv::Color3B::white());
}

void MenuItemColorSprite::setEnabled(bool enabled) {
    MenuItemSprite::setEnabled(enabled);
    getNormalImage()->setColor(enabled ? orv::Color3B::white() : kGreyed);
}
#include "orv/base/CreateAutoreleased.h"
