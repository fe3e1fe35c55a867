#pragma once
// A component that changes the mesh of a text on its own object before it is drawn (outlines, shadows, gradients,
// letter spacing). A text applies the modifiers of its object in component order each time it is drawn or its
// stream is read; a modifier that is a behaviour counts only while it is active and enabled.
#include "engine/render/VertexStream.h"

namespace engine {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexStream& stream) = 0;
};

} // namespace engine
