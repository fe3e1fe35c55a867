/*
 * Builds, combines and reads back rotations held as x, y, z, w. Degrees enter through Euler and
 * AngleAxis, which halve them because a quaternion stores the sine and cosine of half the turn,
 * and leave through Angle and eulerAngles. Euler multiplies three axis turns and eulerAngles
 * undoes exactly that order, so a change to one needs the same change in the other. The blends,
 * Angle and eulerAngles pass through normalized, where zero or non-finite input becomes the
 * identity.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Wraps an angle into [0, 360); values a hair below 360 read as 0 so round trips stay tidy.
float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0f;
    }
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 here and becomes 270.
    if (d < 0.0f) {
        d += 360.0f;
    }
    // Adding 360 to a tiny negative such as -0.00001 rounds to 360 itself, which lies outside the
    // range.
    if (d >= 360.0f - 1e-4f || d < 1e-4f) {
        d = 0.0f;
    }
    return d;
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor acts on a vector first, hence z, then x, then y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // With a zero axis only cos(h) would remain, which is not a unit quaternion.
    if (n.sqrMagnitude() == 0.0f) {
        return identity();
    }
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (!(n > 0.0f)) {
        return identity();
    }
    // Dividing the conjugate by the squared length also inverts non-unit input: (0, 0, 0, 2) gives
    // w = 2 / 4 = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps rounding from pushing
    // acos out of its domain.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // The cutoff makes differences below about 0.16 degrees read as 0.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    if (Dot(a, b) < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    a = a.normalized();
    b = b.normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal inputs make sin(theta) approach 0, and equal ones would give 0 / 0, so a straight
    // blend takes over.
    if (d > 0.9995f) {
        return Lerp(a, b, t);
    }
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees; at t = 0.5 both weights are 0.383 /
    // 0.707 = 0.541.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    // Written as a negated test so that a NaN length fails it too.
    if (!(m > 1e-9f) || !std::isfinite(m)) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz that carry the three angles.
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey = 0.0f;
    float ez = 0.0f;
    // Close to x = 90 or 270 all four entries below shrink towards 0 and atan2 would return noise.
    if (std::fabs(sx) < 0.99999f) {
        float r02 = 2.0f * (q.x * q.z + q.w * q.y);
        float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float r10 = 2.0f * (q.x * q.y + q.w * q.z);
        float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Looking straight up or down: the z turn folds into y.
        float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float r20 = 2.0f * (q.x * q.z - q.w * q.y);
        // At x = 90, y = 50 and z = 20 read back as y = 30 and z = 0, the same rotation.
        ey = std::atan2(-r20, r00);
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Holds for unit quaternions only; nothing here normalises.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 u(x, y, z);
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace engine
