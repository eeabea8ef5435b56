#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases along a quarter of a sine wave: gentler than the exponential eases.

// Slow start.
class EaseSineIn : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseSineIn* clone() const override;

protected:
    EaseSineIn() = default;
};

// Slow end.
class EaseSineOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseSineOut* clone() const override;

protected:
    EaseSineOut() = default;
};

// Slow at both ends.
class EaseSineInOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseSineInOut* clone() const override;

protected:
    EaseSineInOut() = default;
};

}  // namespace orv
