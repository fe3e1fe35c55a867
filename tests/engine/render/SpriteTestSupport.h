#pragma once
// Small helpers of the sprite and text tests: readable vectors in failure messages, triangle winding, and an
// atlas made in code.
#include "engine/core/Vector2.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace engine {
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
} // namespace engine

namespace spritetest {

inline std::vector<engine::Vector2> Positions(const engine::SpriteGeometry& g) {
    std::vector<engine::Vector2> out;
    for (const auto& v : g.vertices) {
        out.push_back(v.position);
    }
    return out;
}

// Twice the signed area of each triangle: positive when counter-clockwise, 0 when degenerate.
inline std::vector<float> Windings(const engine::SpriteGeometry& g) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        const engine::Vector2 a = g.vertices[g.indices[i]].position;
        const engine::Vector2 b = g.vertices[g.indices[i + 1]].position;
        const engine::Vector2 c = g.vertices[g.indices[i + 2]].position;
        out.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return out;
}

// No triangle turned over (degenerate ones, from borders that fill the frame, are allowed), and some area.
inline void ExpectCounterClockwise(const engine::SpriteGeometry& g) {
    float total = 0.0f;
    for (float w : Windings(g)) {
        EXPECT_GE(w, 0.0f);
        total += w;
    }
    EXPECT_TRUE(g.indices.empty() || total > 0.0f);
}

// A 256 x 128 image with three frames:
//   "panel"  64 x 32 at (0, 0),   pivot centre, borders 8, 4, 8, 12 (left, bottom, right, top)
//   "corner" 100 x 50 at (64, 0), pivot (0, 0)
//   "tile"   40 x 40 at (0, 64),  pivot centre
inline std::shared_ptr<const engine::SpriteAtlas> MakeAtlas(const std::string& name = "test") {
    auto texture = std::make_shared<engine::Texture>(256, 128, engine::Color32(255, 255, 255, 255));
    std::vector<engine::SpriteFrame> frames(3);
    frames[0].name = "panel";
    frames[0].width = 64;
    frames[0].height = 32;
    frames[0].border = {8, 4, 8, 12};
    frames[1].name = "corner";
    frames[1].x = 64;
    frames[1].width = 100;
    frames[1].height = 50;
    frames[1].pivot = {0, 0};
    frames[2].name = "tile";
    frames[2].y = 64;
    frames[2].width = 40;
    frames[2].height = 40;
    std::string error;
    auto atlas = engine::SpriteAtlas::Create(name, texture, frames, 100.0f, &error);
    EXPECT_NE(atlas, nullptr) << error;
    return atlas;
}

} // namespace spritetest
