#pragma once
// Scalar helpers shared by the math types: clamping, interpolation and approximate comparison.
#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // True when a and b differ by less than a millionth of the larger one, or by less than 1e-6 near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    // NaN clamps to the lower bound, so no NaN leaves a clamp.
    static float Clamp(float value, float min, float max) {
        if (!(value >= min)) {
            return min;
        }
        return value > max ? max : value;
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // value wrapped into [0, length); a zero length gives 0.
    static float Repeat(float value, float length) {
        if (!(length > 0.0f)) {
            return 0.0f;
        }
        float r = value - std::floor(value / length) * length;
        return r >= length ? 0.0f : r;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static int RoundToInt(float value) { return static_cast<int>(std::lround(value)); }
    static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

} // namespace engine
