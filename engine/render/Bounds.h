#pragma once
// An axis-aligned box in world space by its centre and size (what renderers report and colliders fit).
#include "engine/core/Vector3.h"

#include <algorithm>

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}
    static Bounds MinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }

    // Grows the box to take in the point.
    void Encapsulate(Vector3 p) {
        Vector3 lo = min();
        Vector3 hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = MinMax(lo, hi);
    }
    // Edges included.
    bool Contains(Vector3 p) const {
        Vector3 lo = min();
        Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool operator==(const Bounds& o) const { return center == o.center && size == o.size; }
};

} // namespace engine
