/*
 * Walks from a transform to its root once and stores the levels that can change a point, own level
 * first, which is the order Apply needs to go from local to world space.
 */
#include "engine/render/TransformChain.h"

#include "engine/core/Transform.h"

namespace engine {

TransformChain::TransformChain(const Transform* transform) {
    for (const Transform* t = transform; t != nullptr; t = t->parent()) {
        const Vector3 p = t->localPosition();
        const Quaternion q = t->localRotation();
        const Vector3 s = t->localScale();
        // Exact compares: a level is passed over only where it cannot change a point.
        const bool moved = p.x != 0.0f || p.y != 0.0f || p.z != 0.0f;
        const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f || q.w != 1.0f;
        const bool scaled = s.x != 1.0f || s.y != 1.0f || s.z != 1.0f;
        if (moved || turned || scaled) {
            Add({p, q, s, moved, turned, scaled});
        }
    }
}

// Must split at kInline just as Apply does when reading: the ninth level stored goes to
// deeper_[0].
void TransformChain::Add(const Level& level) {
    if (count_ < kInline) {
        inline_[static_cast<std::size_t>(count_)] = level;
    } else {
        deeper_.push_back(level);
    }
    ++count_;
}

} // namespace engine
