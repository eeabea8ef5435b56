/*
 * Small value types for colours and for the pair of factors that weigh a drawn colour against what
 * is already underneath. Colours default to full white, opaque where there is an alpha.
 * Constructors, comparisons and presets are constexpr, so they can serve as compile-time
 * constants.
 */
#pragma once

#include <cstdint>

namespace orv {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
    static constexpr Color3B blue() { return {0, 0, 255}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// Channels are floats with full intensity at 1, not 255, so byte values must be divided by 255
// first; nothing here clamps them.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

// Source and destination factors, as the renderer's blend equation uses them.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

// The presets fill this by position, so src must stay declared before dst.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    // Premultiplied alpha, the default for textures.
    static constexpr BlendFunc premultiplied() {
        return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    }
    // For colours not yet multiplied by their alpha: at alpha 0.25 the result is 0.25 source plus
    // 0.75 destination. Premultiplied colours would be scaled twice and come out too dark.
    static constexpr BlendFunc normal() {
        return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // Multiplies what is underneath; the spotlights use it.
    static constexpr BlendFunc destinationColor() {
        // Gives destination * (source + 1 - source alpha): opaque white leaves the destination
        // unchanged, opaque black blackens it.
        return {BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
    }
};

}  // namespace orv
