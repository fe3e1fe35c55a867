/*
 * Builds quads for renderers and derives a renderer's default bounds by running BuildGeometry into
 * a temporary and boxing the vertices.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine {

void RenderGeometry::AddQuad(const DrawVertex& lowerLeft, const DrawVertex& lowerRight, const DrawVertex& upperRight,
                             const DrawVertex& upperLeft) {
    vertices.insert(vertices.end(), {lowerLeft, lowerRight, upperRight, lowerLeft, upperRight, upperLeft});
}

Bounds Renderer::bounds() const {
    RenderGeometry geometry;
    BuildGeometry(geometry);
    if (geometry.vertices.empty()) {
        return {transform()->position(), Vector3::zero()};
    }
    // Starts from a real vertex: a box started at the origin would always contain the origin too.
    Bounds b(geometry.vertices.front().position, Vector3::zero());
    for (const DrawVertex& v : geometry.vertices) {
        b.Encapsulate(v.position);
    }
    return b;
}

} // namespace engine
