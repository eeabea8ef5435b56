#pragma once

#include "orv/widgets/MenuItem.h"

namespace orv {

// A menu item drawn with up to three images: normal, selected and disabled.
// Invariants:
// - Exactly one image shows: the disabled one while disabled (the normal one
//   when there is none), the selected one while pressed (likewise), else the
//   normal one.
// - The item's content size is the normal image's; images sit with their
//   bottom-left corner on the item's.
// Retains each image as a child.
class MenuItemSprite : public MenuItem {
public:
    // Each returns an autoreleased item, or null without a normal image.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = MenuCallback());
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);
    // Does not retain the target.
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target,
                                  SEL_MenuHandler selector);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                  SEL_MenuHandler selector);

    bool initWithImages(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    // Each retains the new image and removes the old one; null removes it
    // (the normal image cannot be removed). Setting the normal image resizes
    // the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The colour goes to every image (opacity reaches them by cascading).
    void setColor(const Color3B& color) override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(Node*& slot, Node* image, int zOrder);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace orv
