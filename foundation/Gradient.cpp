/*
 * Recolours a mesh in two passes: the first finds its lowest and highest y, the second blends each
 * vertex between the two colours by its place in that range.
 */
#include "foundation/Gradient.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cstdint>

namespace KWCommon {

void Gradient::ModifyMesh(engine::VertexStream& stream) {
    if (stream.empty()) {
        return;
    }
    float lowest = stream.vertices().front().position.y;
    float highest = lowest;
    for (const engine::UIVertex& v : stream.vertices()) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    const float height = highest - lowest;
    // Calculated in float because the difference can be negative. The cast back cuts off the
    // fraction: from 0 to 255 at t = 0.5 gives 127.5, stored as 127.
    auto channel = [](std::uint8_t from, std::uint8_t to, float t) {
        return static_cast<std::uint8_t>(static_cast<float>(from) +
                                         (static_cast<float>(to) - static_cast<float>(from)) * t);
    };
    for (engine::UIVertex& v : stream.vertices()) {
        const float t = height > 0.0f ? engine::Mathf::Clamp01((v.position.y - lowest) / height) : 0.0f;
        v.color = {channel(bottomColor.r, topColor.r, t), channel(bottomColor.g, topColor.g, t),
                   channel(bottomColor.b, topColor.b, t), channel(bottomColor.a, topColor.a, t)};
    }
}

} // namespace KWCommon
