#pragma once

#include "orv/widgets/MenuItem.h"

namespace orv {

// A menu item made of a label (any node that shows text).
// Invariants:
// - While pressed the item zooms to 1.2 times the scale it had when the
//   press began, over 0.1 s, and returns to that scale when released.
// - While disabled the label shows the disabled colour; enabling brings back
//   the colour it had before.
// - The item's content size is the label's; the label sits with its
//   bottom-left corner on the item's.
// Retains the label as a child.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kZoomScale = 1.2f;
    static constexpr float kZoomDuration = 0.1f;

    // Each returns an autoreleased item, or null without a label.
    static MenuItemLabel* create(Node* label, const MenuCallback& callback = MenuCallback());
    // Does not retain the target.
    static MenuItemLabel* create(Node* label, Ref* target, SEL_MenuHandler selector);

    bool initWithLabel(Node* label, const MenuCallback& callback);

    // Retains the new label and removes the old one; resizes the item.
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    void zoomTo(float scale);
    void stopZoom();

    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float originalScale_ = 1;
    float zoomFrom_ = 1;
    float zoomTo_ = 1;
    float zoomElapsed_ = 0;
    bool zooming_ = false;
};

}  // namespace orv
