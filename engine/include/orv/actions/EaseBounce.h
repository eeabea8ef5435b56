#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases like a dropped ball: the out form bounces on the end value, the in
// form bounces off the start.

// Bounces off the start.
class EaseBounceIn : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBounceIn* clone() const override;

protected:
    EaseBounceIn() = default;
};

// Bounces on the end.
class EaseBounceOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBounceOut* clone() const override;

protected:
    EaseBounceOut() = default;
};

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseBounceInOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseBounceInOut* clone() const override;

protected:
    EaseBounceInOut() = default;
};

}  // namespace orv
