#pragma once
// A colour with 8-bit channels, the game's own colour notation; converts to and from Color.
#include "engine/core/Color.h"

#include <cmath>
#include <cstdint>

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels outside 0..1 (and NaN) are clamped, then rounded to the nearest step.
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    operator Color() const { return ToColor(); }

    constexpr bool operator==(const Color32& o) const = default;

    static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
};

} // namespace engine
