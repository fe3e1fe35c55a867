/*
 * Checks the vertices, texture coordinates and triangle indices built for sliced, tiled and filled
 * sprites. Each test passes a target area and a texture rectangle to a static builder and compares
 * the result with corners worked out by hand. The areas are small round numbers, so borders, cut
 * tiles and fill angles can be followed on paper. Each test also hands its geometry to a shared
 * helper that checks the triangle winding.
 */
#include "engine/render/SpriteGeometry.h"

#include "tests/engine/render/SpriteTestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::FillDirection;
using engine::Rect;
using engine::SpriteGeometry;
using engine::Vector2;
using spritetest::Positions;

TEST(SpriteGeometryTest, SlicedGridKeepsBordersAndShrinksThemWhenTheyDoNotFit) {
    struct Case {
        const char* name;
        Rect area;
        float xs[4];
        float ys[4];
    };
    // The border is given as left, bottom, right, top. For the stretched case the columns fall at
    // 10 and 100 - 10 = 90, the rows at 5 and 60 - 15 = 45.
    const Case cases[] = {
        {"stretched", {0, 0, 100, 60}, {0, 10, 90, 100}, {0, 5, 45, 60}},
        {"offset", {-50, -30, 100, 60}, {-50, -40, 40, 50}, {-30, -25, 15, 30}},
        // left + right = 20 over 8: 4 and 4; bottom + top = 20 over 10: 2.5 and 7.5.
        {"too small", {0, 0, 8, 10}, {0, 4, 4, 8}, {0, 2.5f, 2.5f, 10}},
    };
    const engine::SpriteBorder border{10, 5, 10, 15};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteGeometry g = SpriteGeometry::Sliced(c.area, Rect(0, 0, 1, 1), {40, 40}, border);
        // Neighbouring cells share corners, so a 4 x 4 grid is enough for nine cells of six
        // indices each. The count stays at 54 even when the middle cells shrink to nothing, as in
        // the "too small" case.
        ASSERT_EQ(g.vertices.size(), 16u);
        ASSERT_EQ(g.indices.size(), 54u);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_EQ(g.vertices[row * 4 + col].position, Vector2(c.xs[col], c.ys[row])) << row << "," << col;
            }
        }
        spritetest::ExpectCounterClockwise(g);
    }
    // The texture coordinates cut the frame at its borders, whatever the size drawn.
    const SpriteGeometry g = SpriteGeometry::Sliced({0, 0, 8, 10}, Rect(0.5f, 0.5f, 0.5f, 0.5f), {40, 40}, border);
    // The area here is too small for the borders, yet the cuts stay at 10 / 40 of the frame: 0.5 +
    // 0.125 = 0.625 and 1 - 0.125 = 0.875.
    const float us[4] = {0.5f, 0.5f + 0.5f * 10 / 40, 1.0f - 0.5f * 10 / 40, 1.0f};
    const float vs[4] = {0.5f, 0.5f + 0.5f * 5 / 40, 1.0f - 0.5f * 15 / 40, 1.0f};
    for (int i = 0; i < 16; ++i) {
        // Vertices are stored row by row from the bottom, so the remainder gives the column and
        // the quotient the row.
        EXPECT_EQ(g.vertices[i].uv, Vector2(us[i % 4], vs[i / 4])) << i;
    }
}

TEST(SpriteGeometryTest, TiledRepeatsFromTheLowerLeftAndCutsTheLastRowAndColumn) {
    const SpriteGeometry g = SpriteGeometry::Tiled({0, 0, 100, 50}, Rect(0.5f, 0.5f, 0.25f, 0.25f), {40, 40});
    // A width of 100 takes tiles of 40, 40 and 20, a height of 50 takes 40 and 10. Tiles share no
    // vertices, because the texture coordinates start again at each one.
    ASSERT_EQ(g.vertices.size(), 6u * 4u);
    // Lower-left and upper-right corners of each tile, row by row.
    const Vector2 expected[6][2] = {{{0, 0}, {40, 40}},  {{40, 0}, {80, 40}},  {{80, 0}, {100, 40}},
                                    {{0, 40}, {40, 50}}, {{40, 40}, {80, 50}}, {{80, 40}, {100, 50}}};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(g.vertices[t * 4].position, expected[t][0]) << t;
        EXPECT_EQ(g.vertices[t * 4 + 3].position, expected[t][1]) << t;
        EXPECT_EQ(g.vertices[t * 4].uv, Vector2(0.5f, 0.5f)) << t;
    }
    // A full tile shows the whole frame; the cut ones show the share that fits.
    EXPECT_EQ(g.vertices[3].uv, Vector2(0.75f, 0.75f));
    // Vertex 23 is the upper-right corner of the last tile, which shows 20 / 40 of the frame
    // across and 10 / 40 up.
    EXPECT_EQ(g.vertices[23].uv, Vector2(0.5f + 0.25f * 0.5f, 0.5f + 0.25f * 0.25f));
    spritetest::ExpectCounterClockwise(g);

    EXPECT_TRUE(SpriteGeometry::Tiled({0, 0, 0, 50}, Rect(0, 0, 1, 1), {40, 40}).vertices.empty());
    // One-unit tiles would number 1e12 here, so the builder must return nothing instead of trying
    // to create them.
    EXPECT_TRUE(SpriteGeometry::Tiled({0, 0, 1e6f, 1e6f}, Rect(0, 0, 1, 1), {1, 1}).vertices.empty());
}

TEST(SpriteGeometryTest, FilledShapesFollowAmountAndDirection) {
    struct Case {
        const char* name;
        FillDirection direction;
        float amount;
        // The quad's four corners, or a radial fill's centre followed by its rim (clockwise).
        std::vector<Vector2> positions;
    };
    // Amounts outside 0 to 1 act like the nearest limit. Radial fills sweep by true angle, not by
    // share of the area: half of 90 degrees from the lower-left corner is a 45 degree ray, which
    // meets the top edge at (50, 50). Corners passed on the way become rim points, and the full
    // circle repeats its starting point to close the fan.
    const Case cases[] = {
        {"horizontal", FillDirection::Horizontal, 0.3f, {{0, 0}, {30, 0}, {0, 50}, {30, 50}}},
        {"vertical", FillDirection::Vertical, 0.5f, {{0, 0}, {100, 0}, {0, 25}, {100, 25}}},
        {"above one", FillDirection::Horizontal, 2.0f, {{0, 0}, {100, 0}, {0, 50}, {100, 50}}},
        {"empty", FillDirection::Radial360, 0.0f, {}},
        {"below zero", FillDirection::Vertical, -1.0f, {}},
        {"radial 90 half", FillDirection::Radial90, 0.5f, {{0, 0}, {0, 50}, {50, 50}}},
        {"radial 90 full", FillDirection::Radial90, 1.0f, {{0, 0}, {0, 50}, {100, 50}, {100, 0}}},
        {"radial 180 half", FillDirection::Radial180, 0.5f, {{50, 0}, {0, 0}, {0, 50}, {50, 50}}},
        {"radial 180 full", FillDirection::Radial180, 1.0f, {{50, 0}, {0, 0}, {0, 50}, {100, 50}, {100, 0}}},
        {"radial 360 quarter", FillDirection::Radial360, 0.25f, {{50, 25}, {50, 50}, {100, 50}, {100, 25}}},
        {"radial 360 half", FillDirection::Radial360, 0.5f, {{50, 25}, {50, 50}, {100, 50}, {100, 0}, {50, 0}}},
        {"radial 360 full",
         FillDirection::Radial360,
         1.0f,
         {{50, 25}, {50, 50}, {100, 50}, {100, 0}, {0, 0}, {0, 50}, {50, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteGeometry g = SpriteGeometry::Filled({0, 0, 100, 50}, Rect(0, 0, 1, 1), c.amount, c.direction);
        EXPECT_EQ(Positions(g), c.positions);
        // Texture coordinates follow the position within the frame.
        for (const auto& v : g.vertices) {
            EXPECT_EQ(v.uv, Vector2(v.position.x / 100, v.position.y / 50));
        }
        // A quad is two triangles, a fan one fewer than its rim points.
        EXPECT_EQ(g.indices.size(), c.positions.empty() ? 0 : (c.positions.size() - 2) * 3);
        // The rim is listed clockwise, so the fan's indices have to take its points in reverse to
        // pass this check.
        spritetest::ExpectCounterClockwise(g);
    }
}

} // namespace
