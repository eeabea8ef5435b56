#pragma once

#include "orv/actions/Action.h"

// A random shake that grows: at progress t the target stands at its start
// plus a uniform random offset within (+-strength x t) on each axis, so the
// jitter is largest at the end. Random values come from the 48-bit generator.
// Invariant: once the action stops, ended or removed, the target stands
// exactly where it stood when the action started.
class ShakeAnimation : public orv::ActionInterval {
public:
    // Each returns an autoreleased action; the second uses the strength for
    // both axes.
    static ShakeAnimation* create(float duration, float strengthX, float strengthY);
    static ShakeAnimation* create(float duration, float strength);

    void startWithTarget(orv::Node* target) override;
    void update(float t) override;
    void stop() override;
    ShakeAnimation* clone() const override;

protected:
    ShakeAnimation() = default;
    bool initWithDuration(float duration, float strengthX, float strengthY);

private:
    float startX_ = 0;
    float startY_ = 0;
    float strengthX_ = 0;
    float strengthY_ = 0;
};
