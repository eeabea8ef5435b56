#pragma once

#include <cmath>

// The easing curves, as functions of progress t in [0, 1]. Each "out" curve
// is its "in" curve turned half a turn (1 - in(1 - t)), and each "in-out"
// curve runs the "in" curve over the first half and the "out" curve over the
// second, meeting at (0.5, 0.5).
namespace orv::ease_curves {

constexpr float kPi = 3.14159265358979323846f;

template <class In, class Out>
float inOut(float t, In in, Out out) {
    return t < 0.5f ? 0.5f * in(2 * t) : 0.5f + 0.5f * out(2 * t - 1);
}

template <class In>
float mirror(float t, In in) {
    return 1 - in(1 - t);
}

inline float rateIn(float t, float rate) {
    return std::pow(t, rate);
}
inline float rateOut(float t, float rate) {
    return std::pow(t, 1 / rate);
}
inline float rateInOut(float t, float rate) {
    return inOut(
        t, [rate](float u) { return rateIn(u, rate); },
        [rate](float u) { return 1 - rateIn(1 - u, rate); });
}

// Scaled so that it runs from exactly 0 to exactly 1.
inline float exponentialIn(float t) {
    return (std::exp2(10 * t) - 1) / 1023.0f;
}
inline float exponentialOut(float t) {
    return mirror(t, exponentialIn);
}
inline float exponentialInOut(float t) {
    return inOut(t, exponentialIn, exponentialOut);
}

inline float sineIn(float t) {
    return 1 - std::cos(t * kPi / 2);
}
inline float sineOut(float t) {
    return std::sin(t * kPi / 2);
}
inline float sineInOut(float t) {
    return 0.5f * (1 - std::cos(t * kPi));
}

// A spring that overshoots and settles; `period` is the length of one swing
// as a share of the duration.
inline float elasticOut(float t, float period) {
    const float shift = period / 4;
    return std::exp2(-10 * t) * std::sin((t - shift) * 2 * kPi / period) + 1;
}
inline float elasticIn(float t, float period) {
    return mirror(t, [period](float u) { return elasticOut(u, period); });
}
inline float elasticInOut(float t, float period) {
    return inOut(
        t, [period](float u) { return elasticIn(u, period); },
        [period](float u) { return elasticOut(u, period); });
}

// Three bounces of falling heights, landing on 1.
inline float bounceOut(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
inline float bounceIn(float t) {
    return mirror(t, bounceOut);
}
inline float bounceInOut(float t) {
    return inOut(t, bounceIn, bounceOut);
}

// Draws back a little before it goes; the overshoot is about 10 percent.
constexpr float kBackOvershoot = 1.70158f;
inline float backIn(float t, float overshoot = kBackOvershoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}
inline float backOut(float t) {
    return mirror(t, [](float u) { return backIn(u); });
}
inline float backInOut(float t) {
    // The in-out form draws back about as far as the simple ones.
    constexpr float overshoot = kBackOvershoot * 1.525f;
    return inOut(
        t, [](float u) { return backIn(u, overshoot); },
        [](float u) { return 1 - backIn(1 - u, overshoot); });
}

}  // namespace orv::ease_curves
