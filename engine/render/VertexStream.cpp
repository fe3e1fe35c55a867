/*
 * Appends a quad as two triangles sharing the top-left to bottom-right diagonal, in the order
 * CharacterVertex indexes.
 */
#include "engine/render/VertexStream.h"

namespace engine {

void VertexStream::AddQuad(const UIVertex& topLeft, const UIVertex& topRight, const UIVertex& bottomRight,
                           const UIVertex& bottomLeft) {
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, bottomRight, bottomLeft, topLeft});
}

} // namespace engine
