#pragma once
// Cuts screen-space triangles to a rectangle: what lies of each inside it, as a fan of triangles with their texture
// coordinates, colours and depths interpolated along the cut edges. Triangles wholly outside leave nothing.
#include "engine/core/Rect.h"
#include "engine/render/DrawVertex.h"

#include <vector>

namespace engine {

// `in` holds three vertices per triangle; the clipped triangles are appended to `out`.
void AppendClippedTriangles(const std::vector<DrawVertex>& in, const Rect& clip, std::vector<DrawVertex>& out);

} // namespace engine
