#pragma once
// A vertical colour gradient over a canvas graphic or text: every vertex takes the colour between `bottomColor`
// and `topColor` by its height within the mesh, replacing its own colour. On a flat mesh (every vertex at one
// height) all vertices take `bottomColor`.
#include "engine/core/Behaviour.h"
#include "engine/core/Color32.h"
#include "engine/render/IMeshModifier.h"

namespace KWCommon {

class Gradient : public engine::Behaviour, public engine::IMeshModifier {
public:
    Gradient() = default;
    Gradient(const Gradient&) = default;

    engine::Color32 topColor{255, 255, 255, 255};
    engine::Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(engine::VertexStream& stream) override;
};

} // namespace KWCommon
