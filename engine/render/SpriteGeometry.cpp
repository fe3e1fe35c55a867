/*
 * Builds vertex and index lists for sprite shapes. Build turns a definition, pivot and dimensions
 * into a rectangle in local units plus a rectangle of texture coordinates, then hands both to the
 * builder for the mode. The builders return their own geometry and share no state. ScaleAndFlip
 * works afterwards on a finished shape, changing positions and triangle order but not texture
 * coordinates.
 */
#include "engine/render/SpriteGeometry.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The texture coordinate of a point of `area`, mapped linearly onto `uv`.
Vector2 UvAt(const Rect& area, const Rect& uv, Vector2 p) {
    // An area without width or height maps to the low edge of `uv` instead of dividing by zero.
    const float tx = area.width != 0.0f ? (p.x - area.x) / area.width : 0.0f;
    const float ty = area.height != 0.0f ? (p.y - area.y) / area.height : 0.0f;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

// Cosine and sine of an angle in degrees, exact at the multiples of 90 (so rays along edges stay on them).
Vector2 Direction(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    Vector2 d(std::cos(r), std::sin(r));
    // Rounding can leave a tiny negative sine at 180 degrees. RayExit would then find a ray along
    // the bottom edge leaving through that edge at t = 0, and the ray would shrink to its start.
    if (std::fabs(d.x) < 1e-6f) {
        d.x = 0.0f;
    }
    if (std::fabs(d.y) < 1e-6f) {
        d.y = 0.0f;
    }
    return d;
}

// Where a ray from `c` (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 RayExit(const Rect& area, Vector2 c, float degrees) {
    const Vector2 d = Direction(degrees);
    // Each axis the ray moves along can lower t to its nearer edge; an axis with a zero component
    // sets no limit.
    float t = std::numeric_limits<float>::infinity();
    if (d.x > 0.0f) {
        t = std::min(t, (area.xMax() - c.x) / d.x);
    } else if (d.x < 0.0f) {
        t = std::min(t, (area.xMin() - c.x) / d.x);
    }
    if (d.y > 0.0f) {
        t = std::min(t, (area.yMax() - c.y) / d.y);
    } else if (d.y < 0.0f) {
        t = std::min(t, (area.yMin() - c.y) / d.y);
    }
    Vector2 p = c + d * t;
    // Land exactly on the edge that was hit.
    p.x = Mathf::Clamp(p.x, area.xMin(), area.xMax());
    p.y = Mathf::Clamp(p.y, area.yMin(), area.yMax());
    return p;
}

// Clockwise angle (degrees, 0..360) from `from` to `to`.
float ClockwiseFrom(float from, float to) {
    // std::fmod keeps the sign of its first argument, so negative results are lifted by a full
    // turn: from 90 to 45 gives 45, from 90 to 135 gives -45 and then 315.
    float d = std::fmod(from - to, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

} // namespace

void SpriteGeometry::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
    // Indices count from the vertices already present, which lets Tiled append many quads to one
    // shape.
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({min, uvMin});
    vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}});
    vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}});
    vertices.push_back({max, uvMax});
    indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
}

SpriteGeometry SpriteGeometry::Quad(const Rect& area, const Rect& uv) {
    SpriteGeometry g;
    g.AddQuad(area.position(), area.position() + area.size(), uv.position(), uv.position() + uv.size());
    return g;
}

SpriteGeometry SpriteGeometry::Sliced(const Rect& area, const Rect& uv, Vector2 framePixels,
                                      const SpriteBorder& border) {
    // Borders that do not fit share the space in proportion.
    auto fit = [](float low, float high, float length) {
        // Borders 30 and 10 over a length of 20 give k = 0.5, so they become 15 and 5 and meet
        // without crossing.
        const float sum = low + high;
        if (sum > length && sum > 0.0f) {
            const float k = std::max(length, 0.0f) / sum;
            return Vector2(low * k, high * k);
        }
        return Vector2(low, high);
    };
    // Here x holds the low border (left or bottom) and y the high one (right or top).
    const Vector2 bx = fit(border.left, border.right, area.width);
    const Vector2 by = fit(border.bottom, border.top, area.height);
    const float xs[4] = {area.x, area.x + bx.x, area.x + area.width - bx.y, area.x + area.width};
    const float ys[4] = {area.y, area.y + by.x, area.y + area.height - by.y, area.y + area.height};
    const float fw = framePixels.x > 0.0f ? framePixels.x : 1.0f;
    const float fh = framePixels.y > 0.0f ? framePixels.y : 1.0f;
    // Texture cuts use the borders as given, not the fitted ones, so a shrunken corner still shows
    // its whole part of the image. A left border of 20 in a frame 80 wide cuts at a quarter of
    // `uv`.
    const float us[4] = {uv.x, uv.x + uv.width * border.left / fw, uv.x + uv.width * (1.0f - border.right / fw),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * border.bottom / fh, uv.y + uv.height * (1.0f - border.top / fh),
                         uv.y + uv.height};
    SpriteGeometry g;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            g.vertices.push_back({{xs[col], ys[row]}, {us[col], vs[row]}});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Rows hold four vertices, so ll + 4 is the point above and ll + 5 the one diagonally
            // opposite. Row 1, column 2 uses 6, 7, 11 and 10.
            const int ll = row * 4 + col;
            g.indices.insert(g.indices.end(), {ll, ll + 1, ll + 5, ll, ll + 5, ll + 4});
        }
    }
    return g;
}

SpriteGeometry SpriteGeometry::Tiled(const Rect& area, const Rect& uv, Vector2 tileSize) {
    SpriteGeometry g;
    // Written as negated comparisons so that NaN also ends in an empty shape.
    if (!(tileSize.x > 0.0f) || !(tileSize.y > 0.0f) || !(area.width > 0.0f) || !(area.height > 0.0f)) {
        return g;
    }
    // Counted in double and compared with the limit before the casts to int below, so huge counts
    // cannot overflow. Over the limit the result is empty, not cut short.
    const double columns = std::ceil(static_cast<double>(area.width) / tileSize.x);
    const double rows = std::ceil(static_cast<double>(area.height) / tileSize.y);
    if (columns * rows > kMaxTiles) {
        return g;
    }
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        const float y0 = area.y + static_cast<float>(row) * tileSize.y;
        // The last row is cut at the area's edge, and its v range by the same share, so the image
        // is not squeezed. Columns work alike: width 250 with tiles of 100 gives three, the last
        // 50 wide and showing half of `uv`.
        const float y1 = std::min(y0 + tileSize.y, area.y + area.height);
        const float v1 = uv.y + uv.height * (y1 - y0) / tileSize.y;
        for (int col = 0; col < static_cast<int>(columns); ++col) {
            const float x0 = area.x + static_cast<float>(col) * tileSize.x;
            const float x1 = std::min(x0 + tileSize.x, area.x + area.width);
            const float u1 = uv.x + uv.width * (x1 - x0) / tileSize.x;
            g.AddQuad({x0, y0}, {x1, y1}, uv.position(), {u1, v1});
        }
    }
    return g;
}

SpriteGeometry SpriteGeometry::Filled(const Rect& area, const Rect& uv, float amount, FillDirection direction) {
    amount = Mathf::Clamp01(amount);
    SpriteGeometry g;
    if (amount <= 0.0f) {
        return g;
    }
    if (direction == FillDirection::Horizontal || direction == FillDirection::Vertical) {
        Rect part = area;
        // Area and texture shrink together: amount 0.25 of a width of 80 draws 20 and shows the
        // left quarter of the image.
        Rect uvPart = uv;
        if (direction == FillDirection::Horizontal) {
            part.width *= amount;
            uvPart.width *= amount;
        } else {
            part.height *= amount;
            uvPart.height *= amount;
        }
        return Quad(part, uvPart);
    }
    Vector2 centre;
    // Angles are in degrees counter-clockwise from the right, so 90 points up; the fill runs
    // clockwise by subtracting from the start. These values serve Radial360, and the branches
    // change what differs.
    float start = 90.0f;
    float sweep = 360.0f;
    if (direction == FillDirection::Radial90) {
        centre = area.position();
        sweep = 90.0f;
    } else if (direction == FillDirection::Radial180) {
        centre = {area.x + area.width * 0.5f, area.y};
        start = 180.0f;
        sweep = 180.0f;
    } else {
        centre = area.center();
    }
    const float swept = sweep * amount;
    // The fan's rim: where the start ray leaves the rectangle, the corners passed on the way, where the end ray
    // leaves it.
    std::vector<Vector2> rim{RayExit(area, centre, start)};
    struct Passed {
        float offset;
        Vector2 corner;
    };
    std::vector<Passed> corners;
    for (Vector2 corner : {Vector2(area.xMax(), area.yMax()), Vector2(area.xMax(), area.yMin()),
                           Vector2(area.xMin(), area.yMin()), Vector2(area.xMin(), area.yMax())}) {
        const Vector2 d = corner - centre;
        // For Radial90 the centre is itself a corner, which has no direction to measure.
        if (d.sqrMagnitude() == 0.0f) {
            continue;
        }
        const float offset = ClockwiseFrom(start, std::atan2(d.y, d.x) * Mathf::Rad2Deg);
        // Corners on the start or end ray are left out because RayExit already supplies those
        // points; repeating them would add triangles without area.
        if (offset > 1e-4f && offset < swept - 1e-4f) {
            corners.push_back({offset, corner});
        }
    }
    // The list above starts at the upper right, which is not the order of each sweep: Radial180
    // passes the upper left first.
    std::sort(corners.begin(), corners.end(), [](const Passed& a, const Passed& b) { return a.offset < b.offset; });
    for (const Passed& p : corners) {
        rim.push_back(p.corner);
    }
    // Half of a Radial360 over a square sweeps 180 degrees: top middle, upper right, lower right,
    // bottom middle. With the centre that is five vertices and three triangles. At amount 1 this
    // point meets the first and closes the fan.
    rim.push_back(RayExit(area, centre, start - swept));
    g.vertices.push_back({centre, UvAt(area, uv, centre)});
    for (Vector2 p : rim) {
        g.vertices.push_back({p, UvAt(area, uv, p)});
    }
    // The rim runs clockwise; each triangle lists the centre, the later rim point, the earlier one.
    for (int i = 1; i + 1 < static_cast<int>(g.vertices.size()); ++i) {
        g.indices.insert(g.indices.end(), {0, i + 1, i});
    }
    return g;
}

SpriteGeometry SpriteGeometry::Build(const SpriteDefinition& definition, SpriteMode mode, Vector2 pivot,
                                     Vector2 dimensions, float fillAmount, FillDirection fillDirection) {
    const Vector2 framePixels = definition.pixelSize();
    const bool sized = mode == SpriteMode::Sliced || mode == SpriteMode::Tiled;
    // Negative dimensions count as 0. Simple and filled sprites ignore `dimensions` and keep the
    // frame's size.
    const Vector2 pixels = sized ? Vector2(std::max(dimensions.x, 0.0f), std::max(dimensions.y, 0.0f)) : framePixels;
    const float ppu = definition.pixelsPerUnit;
    // Uses the pivot passed in, not the frame's own, so the definition's stored positions do not
    // serve here. 200 x 100 pixels at 100 per unit with a centred pivot give a rectangle from (-1,
    // -0.5), 2 x 1 in size.
    const Rect area(-pivot.x * pixels.x / ppu, -pivot.y * pixels.y / ppu, pixels.x / ppu, pixels.y / ppu);
    const Vector2 uvMin = definition.uvs[SpriteDefinition::LowerLeft];
    const Rect uv(uvMin, definition.uvs[SpriteDefinition::UpperRight] - uvMin);
    switch (mode) {
    case SpriteMode::Sliced: {
        // Borders keep their pixel size: in local units they are pixels over pixels per unit.
        const SpriteBorder& b = definition.frame.border;
        // Sliced needs area and borders in the same unit, so the area goes in as pixels and the
        // vertices are divided back afterwards.
        SpriteGeometry g = Sliced(Rect(area.position() * ppu, area.size() * ppu), uv, framePixels, b);
        for (SpriteVertex& v : g.vertices) {
            v.position = v.position / ppu;
        }
        return g;
    }
    case SpriteMode::Tiled:
        return Tiled(area, uv, framePixels / ppu);
    case SpriteMode::Filled:
        return Filled(area, uv, fillAmount, fillDirection);
    case SpriteMode::Simple:
        break;
    }
    return Quad(area, uv);
}

void SpriteGeometry::ScaleAndFlip(Vector2 scale, bool flipX, bool flipY) {
    const Vector2 k(flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y);
    for (SpriteVertex& v : vertices) {
        v.position = Vector2::Scale(v.position, k);
    }
    // A negative product means exactly one axis is mirrored. Mirroring both is a half turn, which
    // keeps the triangles counter-clockwise. Swapping two corners of a triangle reverses it.
    if (k.x * k.y < 0.0f) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

} // namespace engine
