#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases by a power of the progress: the rate is the power (above 1 slower at
// the start for EaseIn; below 1 the other way round).

// Progress t^rate.
class EaseIn : public EaseRateAction {
public:
    // Returns an autoreleased action, or null for a null action or a rate that is not positive.
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseIn* clone() const override;

protected:
    EaseIn() = default;
};

// Progress t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    // Returns an autoreleased action, or null for a null action or a rate that is not positive.
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseOut* clone() const override;

protected:
    EaseOut() = default;
};

// The power curve over each half, slow at both ends for rates above 1.
class EaseInOut : public EaseRateAction {
public:
    // Returns an autoreleased action, or null for a null action or a rate that is not positive.
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseInOut* clone() const override;

protected:
    EaseInOut() = default;
};

}  // namespace orv
