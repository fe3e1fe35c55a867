/*
 * Clips each triangle by cutting its polygon against the rectangle's four sides in turn, each cut
 * taking the previous one's result, then splits what is left into a fan.
 */
#include "engine/render/ScreenClip.h"

#include "engine/core/Color.h"

namespace engine {

namespace {

struct Corner {
    Vector3 p;
    Vector2 uv;
    Color c;
};

Corner Between(const Corner& a, const Corner& b, float t) {
    return {Vector3::Lerp(a.p, b.p, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.c, b.c, t)};
}

// What lies of a polygon on the inner side of one edge: `side` is positive inside, and linear along an edge.
template <class Side> std::vector<Corner> CutEdge(const std::vector<Corner>& in, Side side) {
    std::vector<Corner> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % in.size()];
        const float sa = side(a.p);
        const float sb = side(b.p);
        // A corner exactly on the edge counts as inside and is kept.
        if (sa >= 0.0f) {
            out.push_back(a);
        }
        if ((sa >= 0.0f) != (sb >= 0.0f)) {
            // The signs differ here, so the divisor is never zero and t lies between 0 and 1:
            // distances 3 and -1 give t = 3 / 4.
            out.push_back(Between(a, b, sa / (sa - sb)));
        }
    }
    return out;
}

} // namespace

void AppendClippedTriangles(const std::vector<DrawVertex>& in, const Rect& clip, std::vector<DrawVertex>& out) {
    const float x0 = clip.xMin(), x1 = clip.xMax(), y0 = clip.yMin(), y1 = clip.yMax();
    for (std::size_t i = 0; i + 3 <= in.size(); i += 3) {
        std::vector<Corner> poly;
        for (std::size_t k = 0; k < 3; ++k) {
            const DrawVertex& v = in[i + k];
            // Colours stay in floating point through all four cuts and are turned back into
            // Color32 only on output.
            poly.push_back({v.position, v.uv, static_cast<Color>(v.color)});
        }
        poly = CutEdge(poly, [x0](Vector3 p) { return p.x - x0; });
        poly = CutEdge(poly, [x1](Vector3 p) { return x1 - p.x; });
        poly = CutEdge(poly, [y0](Vector3 p) { return p.y - y0; });
        poly = CutEdge(poly, [y1](Vector3 p) { return y1 - p.y; });
        // The polygon stays convex, so a fan from corner 0 covers it: five corners give three
        // triangles, fewer than three give none.
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
            for (const Corner* c : {&poly[0], &poly[k], &poly[k + 1]}) {
                out.push_back({c->p, c->uv, Color32(c->c)});
            }
        }
    }
}

} // namespace engine
