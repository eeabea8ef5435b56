/*
 * Provides the shared base for touchable widgets: a list of target, action and event entries, the
 * dispatch that calls them, and the tests that decide whether a touch concerns the control.
 * Subclasses call the touch tests from their own handlers and report what happened through
 * sendActionsForControlEvents().
 */
#include "orv/widgets/Control.h"

#include <algorithm>

#include "orv/base/RefPtr.h"
#include "orv/input/Touch.h"
#include "widgets/StageVisibility.h"

namespace orv {

namespace {
// Dispatch walks this table, so its order decides which event goes first when several are sent
// together. An event absent from it is never delivered.
constexpr ControlEvent kEveryEvent[] = {
    ControlEvent::TouchDown,     ControlEvent::TouchDragInside, ControlEvent::TouchDragOutside,
    ControlEvent::TouchUpInside, ControlEvent::TouchUpOutside,  ControlEvent::TouchCancel,
    ControlEvent::ValueChanged,
};
}

bool Control::init() {
    if (!Layer::init())
        return false;
    // A layer fills the screen from its corner; a control is a node of its
    // own size placed by its centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Size());
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action,
                                                  ControlEvent events) {
    if (!target || !action)
        return;
    pairs_.push_back({target, action, events});
}

// A null action matches every action of the target. A match drops the whole pair, including its
// other events.
void Control::removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action,
                                                     ControlEvent events) {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(),
                                [&](const Pair& pair) {
                                    return pair.target == target &&
                                           (!action || pair.action == action) &&
                                           hasControlEvent(pair.events, events);
                                }),
                 pairs_.end());
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // An action may remove this control or change the pairs.
    RefPtr<Control> keepAlive(this);
    for (ControlEvent event : kEveryEvent) {
        if (!hasControlEvent(events, event))
            continue;
        // The copy keeps the loop valid while actions add or remove pairs. Such changes take
        // effect from the next event in the table, not the current one.
        const std::vector<Pair> pairs = pairs_;
        for (const Pair& pair : pairs) {
            if (hasControlEvent(pair.events, event))
                (pair.target->*pair.action)(this, event);
        }
    }
}

bool Control::isTouchInside(const Touch* touch) const {
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the control's own.
    const Point point =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(point);
}

bool Control::canTakeTouches() const {
    return enabled_ && isRunning() && isShownWithAncestors(this);
}

}  // namespace orv
