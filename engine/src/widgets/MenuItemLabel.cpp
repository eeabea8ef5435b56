/*
 * A menu item drawn by a single label node, which grows while pressed and changes colour while
 * disabled. Selecting and unselecting start a short scale animation driven by the scheduler, while
 * activation cancels it and restores the resting scale before the callback runs. The resting scale
 * and the label's enabled colour are saved when a state begins, so that they can be put back
 * later.
 */
#include "orv/widgets/MenuItemLabel.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

namespace {
const char* const kZoomKey = "menuItemLabelZoom";
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    return createAutoreleased(new (std::nothrow) MenuItemLabel(), &MenuItemLabel::initWithLabel,
                              label, callback);
}

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* item = create(label);
    if (item)
        item->setTarget(target, selector);
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!ORV_CHECK(label != nullptr, "a label menu item needs a label"))
        return false;
    if (!initWithCallback(callback))
        return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!ORV_CHECK(label != nullptr, "a label menu item needs a label"))
        return;
    // Setting the same label again must stop here: further down it would be added a second time
    // and then removed as the old one.
    if (label == label_)
        return;
    // With anchor and position at the origin and the content size copied below, the label exactly
    // fills the item's box, which is what touches are tested against.
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(0, 0));
    addChild(label);
    if (label_)
        removeChild(label_, true);
    label_ = label;
    // Read before the disabled colour goes on, so that enabling the item later restores the
    // label's own colour.
    enabledColor_ = label->getColor();
    if (!isEnabled())
        label_->setColor(disabledColor_);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (!isEnabled() && label_)
        label_->setColor(color);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change. Disabling twice would otherwise save the disabled colour as the
    // enabled one and lose the original.
    if (enabled != isEnabled() && label_) {
        if (enabled) {
            label_->setColor(enabledColor_);
        } else {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::activate() {
    if (!isEnabled())
        return;
    // The press ends here: the callback sees the item at its normal size.
    stopZoom();
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled())
        return;
    MenuItem::selected();
    // A press that interrupts a running zoom keeps the scale from before.
    if (!zooming_)
        originalScale_ = getScale();
    zoomTo(originalScale_ * kZoomScale);
}

void MenuItemLabel::unselected() {
    if (!isEnabled())
        return;
    MenuItem::unselected();
    zoomTo(originalScale_);
}

// A per-frame function rather than an action, so the zoom needs nothing
// beyond the scheduler.
void MenuItemLabel::zoomTo(float scale) {
    // Drops the previous per-frame function, so only one runs under the key, and the new zoom
    // starts from whatever scale the item has now.
    stopZoom();
    zoomFrom_ = getScale();
    zoomTo_ = scale;
    zoomElapsed_ = 0;
    zooming_ = true;
    schedule(
        [this](float dt) {
            zoomElapsed_ += dt;
            // Capped at 1 so a long frame can't overshoot. Going from 1.0 to 1.2, half the
            // duration gives t = 0.5 and scale 1.1.
            const float t = std::min(1.0f, zoomElapsed_ / kZoomDuration);
            setScale(zoomFrom_ + (zoomTo_ - zoomFrom_) * t);
            if (t >= 1.0f)
                stopZoom();
        },
        kZoomKey);
}

void MenuItemLabel::stopZoom() {
    if (!zooming_)
        return;
    zooming_ = false;
    unschedule(kZoomKey);
}

}  // namespace orv
