/*
 * A menu item made of up to three image nodes, for the normal, selected and disabled states, with
 * one shown at a time. The images are children of the item and stay attached while hidden. Each
 * change of image or state ends in updateImagesVisibility, which picks the node to show from the
 * current flags. Only the normal image is required, and it stands in for a missing one.
 */
#include "orv/widgets/MenuItemSprite.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const MenuCallback& callback) {
    return createAutoreleased(new (std::nothrow) MenuItemSprite(), &MenuItemSprite::initWithImages,
                              normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target,
                                       SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    MenuItemSprite* item = create(normal, selected, disabled, MenuCallback());
    if (item)
        item->setTarget(target, selector);
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled,
                                    const MenuCallback& callback) {
    if (!ORV_CHECK(normal != nullptr, "a sprite menu item needs a normal image"))
        return false;
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Z-orders keep the images in a fixed stack whatever order they were set in.
void MenuItemSprite::setNormalImage(Node* image) {
    if (!ORV_CHECK(image != nullptr, "a sprite menu item needs a normal image"))
        return;
    replaceImage(normalImage_, image, 0);
    // Only the normal image sets the item's size, so the touch area stays the same when another
    // image is shown.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 1);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image, 2);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Without this return, setting the same node again would add it twice and then remove it as
    // the old image. It also covers clearing a slot that is already empty.
    if (slot == image)
        return;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image, zOrder);
    }
    if (slot)
        removeChild(slot, true);
    // slot refers to the member itself, so this assignment updates the field. It must come before
    // the visibility pass, which reads the three fields and would otherwise still see the removed
    // node.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base class changes the flag first, because the visibility pass reads isSelected().
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Disabled outranks selected: a disabled item that is also selected shows the disabled image
    // or, lacking one, the normal image, never the selected one.
    Node* shown = normalImage_;
    if (!isEnabled()) {
        if (disabledImage_)
            shown = disabledImage_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        // Empty slots are skipped, which also lets this run during initialisation, when only the
        // normal image has been set.
        if (image)
            image->setVisible(image == shown);
    }
}

void MenuItemSprite::setColor(const Color3B& color) {
    MenuItem::setColor(color);
    // Hidden images are coloured too, so the tint stays when the state changes and another image
    // appears.
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image)
            image->setColor(color);
    }
}

}  // namespace orv
