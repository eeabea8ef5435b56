#pragma once

#include <initializer_list>

#include "orv/base/RefPtr.h"
#include "orv/scene/Layer.h"
#include "orv/widgets/MenuItem.h"

namespace orv {

class Array;

// A layer of menu items that turns touches into presses. It is placed at the
// screen centre by default and its items are positioned around its origin.
// Invariants:
// - The menu claims (and swallows) a touch only when the touch begins on an
//   enabled, visible item while the menu is enabled, on the stage and shown
//   (the menu and every ancestor visible). Where items overlap, the one drawn
//   on top wins.
// - At most one touch is tracked at a time. While it is, the item under the
//   finger is the selected one; leaving an item unselects it.
// - An item runs its callback only when the tracked touch ends on it, and at
//   most once per touch; a cancelled touch runs nothing.
// Retains its items as children; other children are kept but never pressed.
class Menu : public Layer {
public:
    // Menus are served before the layers under them.
    static constexpr int kHandlerPriority = -128;
    static constexpr float kDefaultPadding = 5;

    // Each returns an autoreleased menu; null items are skipped.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    // Items are the array's MenuItem objects, in order; others are skipped.
    static Menu* createWithArray(Array* items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    bool initWithItems(std::initializer_list<MenuItem*> items);

    // A disabled menu ignores new touches and drops the one it tracks.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Moves the menu's handler to the new priority; a tracked touch is kept.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    // Hides Layer::setTouchEnabled: switching touches off also drops the
    // tracked touch, whose end will no longer arrive.
    void setTouchEnabled(bool enabled);

    // Lines the items up around the origin, top to bottom (left to right),
    // `padding` points apart, by their scaled content sizes.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // The item the tracked touch rests on, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return tracking_; }

    // Removing the selected item drops it from the tracked touch first.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;
    // The enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch) const;

private:
    void stopTracking();
    bool isTracked(const Touch* touch) const;

    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouchId_ = 0;
};

}  // namespace orv
