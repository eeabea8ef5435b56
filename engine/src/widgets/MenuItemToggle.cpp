/*
 * A menu item that cycles through a list of sub-items, such as on and off. The toggle holds a
 * reference to every sub-item but has only the current one as a child, and passes its selected
 * state on to that one. Activation moves to the next sub-item and then runs the toggle's own
 * callback; the sub-items' callbacks are not called.
 */
#include "orv/widgets/MenuItemToggle.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

MenuItemToggle* MenuItemToggle::create(const MenuCallback& callback,
                                       std::initializer_list<MenuItem*> items) {
    return createAutoreleased(new (std::nothrow) MenuItemToggle(), &MenuItemToggle::initWithItems,
                              callback, std::vector<MenuItem*>(items));
}

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector,
                                       std::initializer_list<MenuItem*> items) {
    MenuItemToggle* toggle = create(MenuCallback(), items);
    if (toggle)
        toggle->setTarget(target, selector);
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return create(MenuCallback(), {item});
}

MenuItemToggle::~MenuItemToggle() {
    // Balances the retain made for each entry in addSubItem.
    for (MenuItem* item : subItems_)
        item->release();
}

bool MenuItemToggle::initWithItems(const MenuCallback& callback,
                                   const std::vector<MenuItem*>& items) {
    if (!initWithCallback(callback))
        return false;
    for (MenuItem* item : items) {
        if (item)
            addSubItem(item);
    }
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!ORV_CHECK(item != nullptr, "adding a null item to a toggle"))
        return;
    // Sub-items that are not showing have no parent to keep them alive, so the list holds its own
    // reference.
    item->retain();
    subItems_.push_back(item);
    // The first item added becomes the shown one, so a toggle with sub-items has a valid
    // selection.
    if (!shownItem_)
        setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned int index) {
    if (!ORV_CHECK(index < subItems_.size(), "toggle index past its last item"))
        return;
    // Stored before the early return, so a list holding the same item twice in a row still
    // advances its index.
    selectedIndex_ = index;
    MenuItem* item = subItems_[index];
    if (item == shownItem_)
        return;
    // Removed without cleanup, since the item stays in the list and will be shown again.
    if (shownItem_)
        removeChild(shownItem_, false);
    shownItem_ = item;
    addChild(item);
    // The toggle takes the size of the shown item and centres it: an 80 by 30 item sits at (40,
    // 15). The touch area can therefore change with the selection.
    const Size size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Point(size.width / 2, size.height / 2));
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return subItems_.empty() ? nullptr : subItems_[selectedIndex_];
}

void MenuItemToggle::activate() {
    // The empty check also protects the modulo below from a zero divisor.
    if (!isEnabled() || subItems_.empty())
        return;
    // Wraps round: with three items, index 2 goes to (2 + 1) % 3 = 0. It moves before the
    // callback, so getSelectedItem() there returns the new choice.
    setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned int>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shownItem_)
        shownItem_->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (shownItem_)
        shownItem_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items get the flag as well, so they match the toggle when their turn comes.
    for (MenuItem* item : subItems_)
        item->setEnabled(enabled);
}

}  // namespace orv
