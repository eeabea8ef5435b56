/*
 * Swings a node's camera by blending a radius and two angles from given start values by given
 * deltas. Each update stores the result in the node camera table, and for sprites also copies the
 * angles to the sprite. Reversing starts from the end values with negated deltas.
 */
#include "orv/actions/OrbitCamera.h"

#include <new>

#include "ActionSupport.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"

namespace orv {

using actions_detail::lerp;

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    return createAutoreleased(new (std::nothrow) OrbitCamera(), &OrbitCamera::initWithDuration,
                              duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                              deltaAngleX);
}

// The start values are absolute: the camera the node may already have is not read, so the first
// update can make it jump.
bool OrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                   float deltaAngleZ, float angleX, float deltaAngleX) {
    start_ = {radius, angleZ, angleX};
    delta_ = {deltaRadius, deltaAngleZ, deltaAngleX};
    return ActionInterval::initWithDuration(duration);
}

void OrbitCamera::update(float t) {
    if (!target_)
        return;
    CameraState state;
    state.radius = lerp(start_.radius, start_.radius + delta_.radius, t);
    state.angleZ = lerp(start_.angleZ, start_.angleZ + delta_.angleZ, t);
    state.angleX = lerp(start_.angleX, start_.angleX + delta_.angleX, t);
    // Stored for any kind of node, replacing the node's earlier entry.
    setNodeCamera(target_, state);
    // Sprites draw the turn themselves: the renderer reads it from them.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) {
        sprite->setAxisTurn(state.angleZ);
        sprite->setAxisTilt(state.angleX);
    }
}

// A radius of 1 with a delta of 2 ends at 3, so the reverse starts at 3 with a delta of -2 and
// ends at 1.
OrbitCamera* OrbitCamera::reverse() const {
    return create(duration_, start_.radius + delta_.radius, -delta_.radius,
                  start_.angleZ + delta_.angleZ, -delta_.angleZ, start_.angleX + delta_.angleX,
                  -delta_.angleX);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(duration_, start_.radius, delta_.radius, start_.angleZ, delta_.angleZ,
                  start_.angleX, delta_.angleX);
}

}  // namespace orv
