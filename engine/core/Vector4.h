/*
 * Treats w as a full fourth component, so it counts in length, Dot and equality alike. A Vector3
 * converts implicitly, with w = 0 unless given; no conversion leads back, so callers pick the
 * components themselves. The operators are fewer than those of Vector3: no division, negation or
 * compound assignment.
 */
#pragma once
// A 4D vector of floats (shader parameters, rect borders). == is approximate.
#include "engine/core/Vector3.h"

#include <cmath>

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        float m = magnitude();
        // (1, 1, 1, 1) has length 2 and gives 0.5 in each component. Shorter vectors than the
        // limit give zero, which avoids dividing by 0.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    bool operator==(Vector4 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector4 o) const { return !(*this == o); }
};

} // namespace engine
