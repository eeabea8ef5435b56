#pragma once

#include <functional>

#include "orv/scene/Node.h"

namespace orv {

// What a menu item runs when pressed; the sender is the item.
using MenuCallback = std::function<void(Ref* sender)>;

// A node a Menu can press.
// Invariants:
// - A disabled item never runs its callback.
// - Selected is only a look: the menu selects an item while a finger rests on
//   it and unselects it when the finger leaves or lifts.
// - The anchor is the centre, so a menu can line items up by their positions.
class MenuItem : public Node {
public:
    // Each returns an autoreleased item.
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    // Does not retain the target.
    static MenuItem* create(Ref* target, SEL_MenuHandler selector);

    bool init() override;
    bool initWithCallback(const MenuCallback& callback);

    // Runs the callback when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Replaces the callback and any target and selector.
    void setCallback(const MenuCallback& callback) { callback_ = callback; }
    // Replaces the callback. Does not retain the target.
    void setTarget(Ref* target, SEL_MenuHandler selector);

    // The content rectangle in the parent's space, ignoring scale and
    // rotation: a button that zooms while pressed keeps its hit area.
    Rect rect() const;

protected:
    MenuItem() = default;

private:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace orv
