#pragma once
// A box that pointer rays can hit: a centre and a size in the object's local space, turned, scaled and placed
// by its transform. Only an enabled collider on an active object is hit. A size of 0 along one axis makes a flat
// box (a 2D tap area), which rays across it still hit; a box flat along two axes is never hit.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"

namespace engine {

class BoxCollider : public Behaviour {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    // Local units; (1, 1, 1) by default. Negative sizes count as their magnitude.
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }

    // The world-space box around the turned and scaled box.
    Bounds bounds() const;

    // Whether the ray hits the box in front of its origin (a box around the origin counts). The distance along
    // the ray to where it enters the box (0 from inside) goes to `distance` when given. False when the collider is
    // disabled or its object inactive. The minimum faces across the ray are inside and the maximum faces outside,
    // so two boxes that share an edge never both take a point on it.
    bool Raycast(const Ray& ray, float* distance = nullptr) const;

private:
    struct Axes;
    bool WorldAxes(Axes& axes) const;

    Vector3 size_ = Vector3::one();
    Vector3 center_;
};

} // namespace engine
