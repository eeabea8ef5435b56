/*
 * Lays out a set of menu items and turns one finger's touch into a press on one of them. A touch
 * that begins on an item starts tracking; moves shift the highlight between items, and the end of
 * the touch activates the item still under the finger. The tracking flag, touch id and selected
 * item form one shared state, and whatever ends a press early (disabling, removing the item,
 * leaving the stage) goes through stopTracking. Items supply their own rectangles, highlight and
 * callback.
 */
#include "orv/widgets/Menu.h"

#include <new>

#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/widgets/MenuItem.h"
#include "widgets/StageVisibility.h"

namespace orv {

Menu* Menu::create() {
    return create({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createAutoreleased(new (std::nothrow) Menu(), &Menu::initWithItems, items);
}

Menu* Menu::createWithArray(Array* items) {
    Menu* menu = create();
    // A null array still yields an empty menu. Entries that are not MenuItems are skipped, since
    // the menu's hit test considers only MenuItems.
    if (!menu || !items)
        return menu;
    for (Ref* object : *items) {
        if (auto* item = dynamic_cast<MenuItem*>(object))
            menu->addChild(item);
    }
    return menu;
}

Menu* Menu::createWithItem(MenuItem* item) {
    return create({item});
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(std::initializer_list<MenuItem*> items) {
    if (!Layer::init())
        return false;
    const Size winSize = Director::getInstance()->getWinSize();
    setPosition(Point(winSize.width / 2, winSize.height / 2));
    setTouchPriority(kHandlerPriority);
    Layer::setTouchEnabled(true);
    // Null entries use up no z-order: {a, null, b} puts a at 0 and b at 1.
    int z = 0;
    for (MenuItem* item : items) {
        if (item)
            addChild(item, z++);
    }
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        stopTracking();
}

void Menu::setTouchEnabled(bool enabled) {
    if (!enabled)
        stopTracking();
    Layer::setTouchEnabled(enabled);
}

// --- layout ------------------------------------------------------------------

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    // Starting at minus one padding cancels the extra one the loop adds. Three items 40 high with
    // padding 10 give -10 + 3 * 50 = 140, so y starts at 70 and the centres land at 50, 0 and -50.
    float height = -padding;
    for (Node* child : children)
        height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float width = -padding;
    for (Node* child : children)
        width += child->getContentSize().width * child->getScaleX() + padding;
    // Items run left to right, centred on the menu's origin. Widths 60 and 40 with padding 20
    // total 120, so x starts at -60 and the centres are -30 and 40.
    float x = -width / 2;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

// --- children ----------------------------------------------------------------

void Menu::removeChild(Node* child, bool cleanup) {
    // The press ends while the item is still a child, so its unselected() runs before it is
    // detached.
    if (child && child == selectedItem_.get())
        stopTracking();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    stopTracking();
    Layer::removeAllChildren(cleanup);
}

// --- touches -----------------------------------------------------------------

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const Point point = convertToNodeSpace(touch->getLocation());
    const std::vector<Node*>& children = getChildren();
    // Walks the children backwards, so where items overlap the one later in the list wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::isTracked(const Touch* touch) const {
    return tracking_ && touch->getId() == trackedTouchId_;
}

void Menu::stopTracking() {
    tracking_ = false;
    // The selection is cleared before unselected() runs, so code reached from that call finds no
    // press in progress. The local reference holds the item until the call returns.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    if (item)
        item->unselected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second is refused, so two items can't be pressed at once.
    if (tracking_ || !enabled_ || !isRunning() || !isShownWithAncestors(this))
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    tracking_ = true;
    trackedTouchId_ = touch->getId();
    selectedItem_.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!isTracked(touch))
        return;
    MenuItem* item = itemForTouch(touch);
    if (item == selectedItem_.get())
        return;
    // Sliding off every item leaves selectedItem_ null but tracking_ set, so the same finger can
    // slide back, or onto another item, and select it.
    RefPtr<MenuItem> previous = selectedItem_;
    selectedItem_.reset(item);
    if (previous)
        previous->unselected();
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!isTracked(touch))
        return;
    // The callback may remove this menu or its item; both stay alive here.
    RefPtr<Menu> keepAlive(this);
    // Copied first because stopTracking empties selectedItem_. The item is therefore already
    // unselected when its callback runs.
    RefPtr<MenuItem> item = selectedItem_;
    stopTracking();
    // Only an item the finger still rests on is pressed: a touch that ends
    // elsewhere without a move in between presses nothing.
    if (item && enabled_ && itemForTouch(touch) == item.get())
        item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (isTracked(touch))
        stopTracking();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

}  // namespace orv
