#include "HelperClass/MenuItemColorSprite.h"

#include <new>

namespace {
const orv::Color3B kGreyed(166, 166, 166);
}  // namespace

MenuItemColorSprite* MenuItemColorSprite::create(orv::Node* sprite, orv::Ref* target,
                                                 orv::SEL_MenuHandler selector) {
    auto* item = new (std::nothrow) MenuItemColorSprite();
    if (item && item->initWithImages(sprite, nullptr, nullptr, orv::MenuCallback())) {
        item->setTarget(target, selector);
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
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
