#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "orv/actions/Action.h"
#include "orv/base/Color.h"
#include "orv/base/Geometry.h"

// Helpers shared by the action sources; not part of the engine's interface.
namespace orv::actions_detail {

// Clones of every action, in order, into `copies`; false when one of them
// cannot be cloned (the composite then cannot be either).
inline bool cloneAll(const std::vector<FiniteTimeAction*>& actions,
                     std::vector<FiniteTimeAction*>* copies) {
    copies->reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* copy = action->clone();
        if (!copy)
            return false;
        copies->push_back(copy);
    }
    return true;
}

// Exact at both ends (t = 0 gives `from`, t = 1 gives `to`), which the
// a + (b - a) t form is not in floating point. Eases may pass t outside
// [0, 1]; the value then overshoots, as they intend.
inline float lerp(float from, float to, float t) {
    return from * (1 - t) + to * t;
}

inline Point lerp(const Point& from, const Point& to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

inline std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

inline std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    return toByte(lerp(static_cast<float>(from), static_cast<float>(to), t));
}

inline Color3B lerpColor(const Color3B& from, const Color3B& to, float t) {
    return {lerpByte(from.r, to.r, t), lerpByte(from.g, to.g, t), lerpByte(from.b, to.b, t)};
}

}  // namespace orv::actions_detail
