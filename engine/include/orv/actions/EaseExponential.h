#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases by a power of two of the progress: a very slow start (in) or a very
// slow end (out).

// Slow start, fast end.
class EaseExponentialIn : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseExponentialIn* clone() const override;

protected:
    EaseExponentialIn() = default;
};

// Fast start, slow end.
class EaseExponentialOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseExponentialOut* clone() const override;

protected:
    EaseExponentialOut() = default;
};

// Slow at both ends.
class EaseExponentialInOut : public ActionEase {
public:
    // Returns an autoreleased action, or null for a null action.
    static EaseExponentialInOut* create(ActionInterval* action);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseExponentialInOut* clone() const override;

protected:
    EaseExponentialInOut() = default;
};

}  // namespace orv
