#pragma once
// The local placements from a transform up to its root, read once to place many points (a mesh's vertices):
// Apply gives what Transform::TransformPoint gives, step for step, but without walking the hierarchy for every
// point, and passing over the levels that leave points where they are (no offset, no turn, unit scale).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

class Transform;

class TransformChain {
public:
    explicit TransformChain(const Transform* transform);

    Vector3 Apply(Vector3 local) const {
        for (int i = 0; i < count_; ++i) {
            const Level& level =
                i < kInline ? inline_[static_cast<std::size_t>(i)] : deeper_[static_cast<std::size_t>(i - kInline)];
            if (level.scaled) {
                local = Vector3::Scale(level.scale, local);
            }
            if (level.turned) {
                local = level.rotation * local;
            }
            if (level.moved) {
                local = level.position + local;
            }
        }
        return local;
    }

private:
    struct Level {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        bool moved = false;
        bool turned = false;
        bool scaled = false;
    };
    void Add(const Level& level);

    // Most chains are short: they live here without an allocation, deeper levels in deeper_.
    static constexpr int kInline = 8;
    std::array<Level, kInline> inline_;
    std::vector<Level> deeper_;
    int count_ = 0; // levels, the transform's own first
};

} // namespace engine
