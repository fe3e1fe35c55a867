#pragma once
// A rotation as a unit quaternion. Euler angles are in degrees, applied z, then x, then y, and read back in 0..360.
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Inverse(Quaternion q);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);

    // Each angle in [0, 360).
    Vector3 eulerAngles() const;
    // A zero quaternion normalises to the identity.
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Equal when they describe (almost) the same rotation.
    bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f || Dot(*this, o) < -0.999999f; }
    bool operator!=(Quaternion o) const { return !(*this == o); }
};

} // namespace engine
