#pragma once

#include "orv/actions/Action.h"
#include "orv/actions/NodeCamera.h"

namespace orv {

// Turns its target in 3D by moving the camera that looks at it around a
// sphere: the radius, the angle about the vertical axis (angleZ) and the
// tilt of the line of sight (angleX) each go from a start value by a delta
// over the duration. Headless, the turn is the target's camera state (see
// NodeCamera.h); the state stays after the action ends, so a card turned to
// 180 degrees stays turned.
// A card flip: create(0.1, 1, 0, 0, 90, 20, 0) turns the face edge-on with the
// view tilted 20 degrees; create(0.15, 1, 0, 90, 90, 20, 0) turns it on to
// 180 degrees.
class OrbitCamera : public ActionInterval {
public:
    // Returns an autoreleased action.
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);

    void update(float t) override;
    // From the end state back to the start.
    OrbitCamera* reverse() const override;
    OrbitCamera* clone() const override;

protected:
    OrbitCamera() = default;
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                          float deltaAngleZ, float angleX, float deltaAngleX);

    CameraState start_;
    CameraState delta_;
};

}  // namespace orv
