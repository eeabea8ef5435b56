#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases with a run-up: the in form draws back a little before it goes, the
// out form overshoots the end a little and comes back.

// Draws back, then goes.
class EaseBackIn : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBackIn* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBackIn* clone() const override;

protected:
    EaseBackIn() = default;
};

// Overshoots, then comes back.
class EaseBackOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBackOut* clone() const override;

protected:
    EaseBackOut() = default;
};

// Draws back and overshoots.
class EaseBackInOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBackInOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBackInOut* clone() const override;

protected:
    EaseBackInOut() = default;
};

}  // namespace orv
