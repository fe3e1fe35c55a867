/*
 * Works out where a box given in local units lies in the world and tests rays against it. Both
 * public queries rebuild the world axes from the transform on each call, so nothing is cached here
 * and a moved object needs no update step. WorldAxes reduces the box to a centre, three directions
 * and three half extents; bounds() folds these into an upright box, and Raycast clips the ray
 * against one pair of faces per axis.
 */
#include "engine/input/BoxCollider.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;

Vector3 Unit(int axis) {
    return axis == 0 ? Vector3::right() : (axis == 1 ? Vector3::up() : Vector3::forward());
}
} // namespace

// The box in world space: its centre, a unit direction per local axis and the half extent along it.
struct BoxCollider::Axes {
    Vector3 center;
    Vector3 direction[3];
    float half[3] = {0.0f, 0.0f, 0.0f};
};

// Measures each axis by carrying a point one local unit from the centre into the world: the length
// of that step is the scale. With scale 2 and size 3, half becomes 2 * 3 * 0.5 = 3. On false, axes
// may be only partly filled.
bool BoxCollider::WorldAxes(Axes& axes) const {
    const Transform* t = transform();
    axes.center = t->TransformPoint(center_);
    const float sizes[3] = {std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)};
    bool known[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        Vector3 step = t->TransformPoint(center_ + Unit(i)) - axes.center;
        float scale = step.magnitude();
        if (scale > kTiny) {
            axes.direction[i] = step / scale;
            axes.half[i] = scale * sizes[i] * 0.5f;
            known[i] = true;
        }
    }
    // An axis scaled to nothing is flat; its direction is the normal of the other two.
    int flat = 0;
    for (int i = 0; i < 3; ++i) {
        if (!known[i]) {
            int a = (i + 1) % 3;
            int b = (i + 2) % 3;
            if (!known[a] || !known[b]) {
                return false;
            }
            axes.direction[i] = Vector3::Cross(axes.direction[a], axes.direction[b]).normalized();
            axes.half[i] = 0.0f;
        }
        if (axes.half[i] <= kTiny) {
            ++flat;
        }
    }
    return flat <= 1;
}

Bounds BoxCollider::bounds() const {
    Axes axes;
    if (!WorldAxes(axes)) {
        return {transform()->TransformPoint(center_), Vector3::zero()};
    }
    Vector3 extents;
    for (int i = 0; i < 3; ++i) {
        const Vector3& d = axes.direction[i];
        extents += Vector3(std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)) * axes.half[i];
    }
    return {axes.center, extents * 2.0f};
}

bool BoxCollider::Raycast(const Ray& ray, float* distance) const {
    if (!isActiveAndEnabled()) {
        return false;
    }
    Axes axes;
    if (!WorldAxes(axes)) {
        return false;
    }
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector3 toCenter = axes.center - ray.origin;
    for (int i = 0; i < 3; ++i) {
        float e = Vector3::Dot(axes.direction[i], toCenter);
        float f = Vector3::Dot(axes.direction[i], ray.direction);
        float h = axes.half[i];
        if (std::fabs(f) > kTiny) {
            // With the centre 10 ahead, h = 1 and f = 1, the faces are crossed at 9 and 11;
            // looking down the axis the other way (f = -1) they come out reversed, hence the swap.
            float t1 = (e - h) / f;
            float t2 = (e + h) / f;
            if (t1 > t2) {
                std::swap(t1, t2);
            }
            enter = std::max(enter, t1);
            leave = std::min(leave, t2);
        } else {
            // Along the ray the origin's place on this axis stays put: it must lie in [-h, h).
            float s = -e;
            // With h = 0 this range is empty, so a ray running within the plane of a flat box
            // misses it.
            if (!(s >= -h && s < h)) {
                return false;
            }
        }
    }
    // A negative leave puts the whole box behind the origin; a negative enter alone means the
    // origin is inside.
    if (enter > leave || leave < 0.0f) {
        return false;
    }
    if (distance != nullptr) {
        *distance = std::max(enter, 0.0f);
    }
    return true;
}

} // namespace engine
