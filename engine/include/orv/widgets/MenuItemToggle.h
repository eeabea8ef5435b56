#pragma once

#include <initializer_list>
#include <vector>

#include "orv/widgets/MenuItem.h"

namespace orv {

// A menu item that shows one of its sub-items; each activation moves on to
// the next one (wrapping around) and then runs the toggle's callback, which
// reads the new getSelectedIndex().
// Invariants:
// - Only the shown sub-item is a child; the toggle's content size is its size
//   and it sits centred in the toggle.
// - Enabling or disabling the toggle does the same to every sub-item.
// Retains every sub-item.
class MenuItemToggle : public MenuItem {
public:
    // Each returns an autoreleased toggle; null sub-items are skipped.
    static MenuItemToggle* create(const MenuCallback& callback,
                                  std::initializer_list<MenuItem*> items);
    // Does not retain the target.
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector,
                                  std::initializer_list<MenuItem*> items);
    static MenuItemToggle* create(MenuItem* item);
    ~MenuItemToggle() override;

    bool initWithItems(const MenuCallback& callback, const std::vector<MenuItem*>& items);

    // Retains the item; the first sub-item added is shown.
    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    // Shows the sub-item at `index`; an index past the end is refused.
    void setSelectedIndex(unsigned int index);
    unsigned int getSelectedIndex() const { return selectedIndex_; }
    // The shown sub-item, or null while there is none.
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<MenuItem*> subItems_;
    unsigned int selectedIndex_ = 0;
    MenuItem* shownItem_ = nullptr;
};

}  // namespace orv
