#pragma once
// The triangles of a sprite before it is placed in the world: plain, nine-patch (sliced), tiled and filled
// (horizontal, vertical and radial) shapes over a rectangle, with texture coordinates, in the sprite's local space.
//
// The rectangle builders work on any rectangle and texture-coordinate rectangle (the canvas UI's images use them
// too); Build makes a sprite's shape from its frame in local units relative to the pivot. Triangles are
// counter-clockwise; positions and coordinates are exact (no rounding), so tests can compare them.
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/SpriteDefinition.h"

#include <vector>

namespace engine {

enum class SpriteMode {
    Simple = 0, // the frame at its own size
    Sliced = 1, // nine-patch: corners keep their size, edges and centre stretch to the dimensions
    Tiled = 2,  // the frame repeated from the lower-left corner over the dimensions; the last row and column cut
    Filled = 3, // a share of the frame (fill amount) in a fill direction
};

enum class FillDirection {
    Horizontal = 0, // from the left edge to the right
    Vertical = 1,   // from the bottom edge up
    Radial90 = 2,   // about the lower-left corner, clockwise from the left edge to the bottom edge
    Radial180 = 3,  // about the middle of the bottom edge, clockwise from the left over the top to the right
    Radial360 = 4,  // about the centre, clockwise from the top
};

struct SpriteVertex {
    Vector2 position;
    Vector2 uv;
};

class SpriteGeometry {
public:
    // More tiles than this are not drawn (a tiled sprite stretched far beyond its frame).
    static constexpr int kMaxTiles = 16384;

    std::vector<SpriteVertex> vertices;
    std::vector<int> indices; // three per triangle

    // One quad over `area` showing `uv`.
    static SpriteGeometry Quad(const Rect& area, const Rect& uv);
    // A 4 x 4 grid of vertices (row by row from the bottom, left to right) making nine quads. Borders are in the
    // frame's pixels and keep that size in `area`'s units; when two opposite borders do not fit, both shrink in
    // proportion.
    static SpriteGeometry Sliced(const Rect& area, const Rect& uv, Vector2 framePixels, const SpriteBorder& border);
    // Tiles of `tileSize` (area units) from the lower-left corner, row by row, four vertices each.
    static SpriteGeometry Tiled(const Rect& area, const Rect& uv, Vector2 tileSize);
    // The filled share `amount` (clamped to 0..1; nothing at 0). Radial fills are a fan around their centre.
    static SpriteGeometry Filled(const Rect& area, const Rect& uv, float amount, FillDirection direction);

    // A frame's shape in local units around its pivot: `dimensions` (pixels) give the size of sliced and tiled
    // sprites; the fill applies to filled ones.
    static SpriteGeometry Build(const SpriteDefinition& definition, SpriteMode mode, Vector2 pivot, Vector2 dimensions,
                                float fillAmount, FillDirection fillDirection);

    // Scales the positions, then mirrors them about the pivot (x to -x, y to -y); when that turns the shape over
    // (one mirror, or one negative scale) the triangles are reversed so they stay counter-clockwise.
    void ScaleAndFlip(Vector2 scale, bool flipX, bool flipY);

private:
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax);
};

} // namespace engine
