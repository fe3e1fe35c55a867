#pragma once
// Builds a flat coloured quad mesh for the mesh filter on its object when it starts, and again when its colour
// changes.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <vector>

class PlaneMeshObject : public engine::Behaviour {
public:
    PlaneMeshObject() = default;
    PlaneMeshObject(const PlaneMeshObject&) = default;

    engine::Rect region{-1.0f, -1.0f, 2.0f, 2.0f};
    engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Vector3 scale = engine::Vector3::one();
    // No array by default; vertex colours are applied only when it holds exactly four.
    std::optional<std::vector<engine::Color>> colors;

    // A new quad: the corners (xMin, yMin), (xMin, yMax), (xMax, yMin), (xMax, yMax) of `region` scaled by
    // `scale` (z 0), the same corners of `uv`, the triangles 0, 1, 3 and 0, 3, 2, the colours when there are
    // exactly four, the bounds; given to the object's MeshFilter (none: logged, nothing given).
    void BuildMesh();
    // The first colour, or white without an array.
    engine::Color color() const;
    // With an array and a value other than the first entry: every entry takes it and the mesh is rebuilt.
    void SetColor(engine::Color value);

protected:
    void Start() override;
};
