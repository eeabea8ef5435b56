#pragma once

#include "orv/actions/ActionEase.h"

namespace orv {

// Eases like a spring: the out form overshoots the end and settles on it,
// the in form winds up before it goes. The period is one swing's share of
// the duration.

// Base of the elastic eases: holds the period.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return period_; }

protected:
    EaseElastic() = default;
    // A period that is not positive is refused.
    bool initWithAction(ActionInterval* action, float period);

    float period_ = kDefaultPeriod;
};

// Winds up, then goes.
class EaseElasticIn : public EaseElastic {
public:
    // Returns an autoreleased action, or null for a null action or a period that is not positive.
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultPeriod);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseElasticIn* clone() const override;

protected:
    EaseElasticIn() = default;
};

// Goes, overshoots and settles.
class EaseElasticOut : public EaseElastic {
public:
    // Returns an autoreleased action, or null for a null action or a period that is not positive.
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseElasticOut* clone() const override;

protected:
    EaseElasticOut() = default;
};

// Winds up, goes, overshoots and settles.
class EaseElasticInOut : public EaseElastic {
public:
    // Returns an autoreleased action, or null for a null action or a period that is not positive.
    static EaseElasticInOut* create(ActionInterval* action, float period = kDefaultPeriod);
    float ease(float t) const override;
    // Null when the inner action cannot be reversed.
    ActionEase* reverse() const override;
    EaseElasticInOut* clone() const override;

protected:
    EaseElasticInOut() = default;
};

}  // namespace orv
