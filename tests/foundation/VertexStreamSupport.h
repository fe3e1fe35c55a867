#pragma once
// Character quads made by hand for the mesh-effect tests, in the vertex order a text hands its modifiers.
#include "engine/render/VertexStream.h"

#include <vector>

namespace foundationtest {

// One character: its lower-left corner at (x, y), w wide and h high, uvs over the unit square, white.
inline void AddCharacter(engine::VertexStream& stream, float x, float y, float w = 10.0f, float h = 20.0f) {
    auto corner = [](float px, float py, float u, float v) {
        engine::UIVertex vertex;
        vertex.position = {px, py, 0.0f};
        vertex.uv0 = {u, v};
        vertex.uv1 = {u * 2.0f, v * 2.0f};
        return vertex;
    };
    stream.AddQuad(corner(x, y + h, 0, 1), corner(x + w, y + h, 1, 1), corner(x + w, y, 1, 0), corner(x, y, 0, 0));
}

inline std::vector<float> Xs(const engine::VertexStream& stream) {
    std::vector<float> out;
    for (const engine::UIVertex& v : stream.vertices()) {
        out.push_back(v.position.x);
    }
    return out;
}

} // namespace foundationtest
