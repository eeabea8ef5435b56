#pragma once

#include <vector>

#include "orv/scene/Layer.h"

namespace orv {

// What happened to a control; values combine as bit flags.
enum class ControlEvent : unsigned int {
    TouchDown = 1u << 0,
    TouchDragInside = 1u << 1,
    TouchDragOutside = 1u << 2,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return static_cast<ControlEvent>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}
constexpr bool hasControlEvent(ControlEvent set, ControlEvent event) {
    return (static_cast<unsigned int>(set) & static_cast<unsigned int>(event)) != 0;
}

using SEL_ControlHandler = void (Ref::*)(Ref* sender, ControlEvent event);
#define orv_control_selector(SELECTOR) static_cast<::orv::SEL_ControlHandler>(&SELECTOR)

// Base of the touch controls (slider, edit box): a node-sized layer with an
// enabled state and target-action pairs per event.
// Invariants:
// - Its anchor is the centre and its position places the anchor, like any
//   node; its content size is the control's own.
// - A control takes touches only while enabled, on the stage and shown (it
//   and every ancestor visible); its handler swallows what it claims.
// Does not retain the targets.
class Control : public Layer {
public:
    // Controls are served together with the menus, before plain layers.
    static constexpr int kDefaultTouchPriority = -128;

    bool init() override;

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Calls `(target->*action)(this, event)` for each of `events` that
    // happens. Does not retain the target.
    void addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action,
                                             ControlEvent events);
    // Forgets every pair with this target (and this action, when given).
    void removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action,
                                                ControlEvent events);
    // Runs the actions registered for each event in `events`.
    void sendActionsForControlEvents(ControlEvent events);

    // The touch lies on the control's box in its parent's space.
    virtual bool isTouchInside(const Touch* touch) const;
    // Enabled, on the stage and shown.
    bool canTakeTouches() const;

protected:
    Control() = default;

private:
    struct Pair {
        Ref* target;
        SEL_ControlHandler action;
        ControlEvent events;
    };
    std::vector<Pair> pairs_;
    bool enabled_ = true;
};

}  // namespace orv
