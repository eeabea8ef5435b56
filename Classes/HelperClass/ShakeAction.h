#pragma once

#include "orv/actions/Action.h"
#include "orv/base/Geometry.h"

// A regular horizontal shake: the target swings left and right around where
// it stood when the action started, by up to `strength` points, `frequency`
// times over a one-second run. Its vertical position never changes.
// Invariant: at progress t the target stands at
// start x + strength x sin(angular speed x t), with angular speed =
// frequency x 6.283 / duration.
class ShakeAction : public orv::ActionInterval {
public:
    // Returns an autoreleased action.
    static ShakeAction* create(float duration, float strength, float frequency);

    void startWithTarget(orv::Node* target) override;
    void update(float t) override;
    ShakeAction* clone() const override;

    float getStrength() const { return strength_; }
    float getFrequency() const { return frequency_; }

protected:
    ShakeAction() = default;
    bool initWithDuration(float duration, float strength, float frequency);

private:
    orv::Point startPosition_;
    // The offset and progress of the last step.
    float lastOffset_ = 0;
    float lastProgress_ = 0;
    float angularSpeed_ = 0;
    float currentAngle_ = 0;
    float strength_ = 0;
    float frequency_ = 0;
};
