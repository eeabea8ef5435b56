/*
 * Base for menu entries: holds the enabled and selected flags and one callback, which activate()
 * runs with the item as sender. Target and selector pairs are wrapped into the same callback, so
 * there is a single path to run.
 */
#include "orv/widgets/MenuItem.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"

namespace orv {

MenuItem* MenuItem::create() {
    return create(MenuCallback());
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return createAutoreleased(new (std::nothrow) MenuItem(), &MenuItem::initWithCallback, callback);
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    MenuItem* item = create();
    if (item)
        item->setTarget(target, selector);
    return item;
}

bool MenuItem::init() {
    return initWithCallback(MenuCallback());
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    if (!target || !selector) {
        callback_ = nullptr;
        return;
    }
    // The lambda captures the bare pointer and does not retain target, so the target must outlive
    // its use here.
    callback_ = [target, selector](Ref* sender) { (target->*selector)(sender); };
}

void MenuItem::activate() {
    if (!enabled_ || !callback_)
        return;
    // The callback may close the panel that holds this item.
    RefPtr<MenuItem> keepAlive(this);
    // Runs a copy, because the callback may call setTarget and replace callback_ while it is still
    // executing.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    // The result is in the parent's space, the one Menu tests touches in. Position (100, 50), size
    // 80 by 40 and a centred anchor give the origin (60, 30).
    const Point anchor = getAnchorPointInPoints();
    return {position_.x - anchor.x, position_.y - anchor.y, contentSize_.width,
            contentSize_.height};
}

}  // namespace orv
