/*
 * Eases an inner interval action like a spring, swinging past its start, its end or both.
 * EaseElastic holds the swing length in period_, a share of the whole duration, which the three
 * curves read and which reverse() and clone() pass on, so that the new action swings alike.
 */
#include "orv/actions/EaseElastic.h"

#include <new>

#include "EaseCurves.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"

namespace orv {

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The curves divide by the period, so zero would break them; a NaN fails this test too.
    if (!ORV_CHECK(period > 0, "an elastic ease needs a positive period"))
        return false;
    period_ = period;
    return ActionEase::initWithAction(action);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createAutoreleased(new (std::nothrow) EaseElasticIn(), &EaseElasticIn::initWithAction,
                              action, period);
}

float EaseElasticIn::ease(float t) const {
    return ease_curves::elasticIn(t, period_);
}

ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseElasticOut::create(back, period_) : nullptr;
}

EaseElasticIn* EaseElasticIn::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, period_) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleased(new (std::nothrow) EaseElasticOut(), &EaseElasticOut::initWithAction,
                              action, period);
}

float EaseElasticOut::ease(float t) const {
    // The quarter-period shift makes the curve start at 0. With a period of 0.3, t = 0.5 gives
    // about 1.016; near t = 1 the swing has not quite died out, and ActionEase pins the end.
    return ease_curves::elasticOut(t, period_);
}

ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* back = reversedInner();
    // Out turns into in, with the same period, as the curves are half turns of each other.
    return back ? EaseElasticIn::create(back, period_) : nullptr;
}

EaseElasticOut* EaseElasticOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, period_) : nullptr;
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return createAutoreleased(new (std::nothrow) EaseElasticInOut(),
                              &EaseElasticInOut::initWithAction, action, period);
}

float EaseElasticInOut::ease(float t) const {
    return ease_curves::elasticInOut(t, period_);
}

ActionEase* EaseElasticInOut::reverse() const {
    ActionInterval* back = reversedInner();
    return back ? EaseElasticInOut::create(back, period_) : nullptr;
}

EaseElasticInOut* EaseElasticInOut::clone() const {
    ActionInterval* copy = clonedInner();
    return copy ? create(copy, period_) : nullptr;
}

}  // namespace orv
