/*
 * Rebuilds the whole quad from region, uv, scale and colors and hands it to the mesh filter, at
 * start and after a colour change. Positions, uvs and colours share one order, so entry n of each
 * list describes the same corner. A direct change to one of those fields shows only after
 * BuildMesh runs again.
 */
#include "board_view/PlaneMeshObject.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/storage/Mesh.h"

#include <memory>

void PlaneMeshObject::Start() {
    BuildMesh();
}

void PlaneMeshObject::BuildMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    const float x0 = region.xMin() * scale.x;
    const float x1 = region.xMax() * scale.x;
    const float y0 = region.yMin() * scale.y;
    const float y1 = region.yMax() * scale.y;
    mesh->positions = {{x0, y0, 0.0f}, {x0, y1, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}};
    mesh->uvs = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}};
    // Both triangles share the diagonal from corner 0 to corner 3 and run the same way round, so
    // they face the same side.
    mesh->triangles = {0, 1, 3, 0, 3, 2};
    if (colors && colors->size() == 4) {
        for (const engine::Color& c : *colors) {
            const engine::Color32 c32(c);
            mesh->colours.push_back({c32.r, c32.g, c32.b, c32.a});
        }
    }
    // A flat quad facing the camera needs no normals of its own; the bounds are the renderer's.
    mesh->RecalculateBounds();
    if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) {
        filter->SetSharedMesh(std::move(mesh));
    } else {
        engine::Log::Error("PlaneMeshObject.BuildMesh : no MeshFilter on " + name());
    }
}

engine::Color PlaneMeshObject::color() const {
    return colors && !colors->empty() ? colors->front() : engine::Color::white();
}

void PlaneMeshObject::SetColor(engine::Color value) {
    // Only the first entry is compared, so a list whose first colour already matches is left alone
    // even if others differ.
    if (!colors || color() == value) {
        return;
    }
    for (engine::Color& c : *colors) {
        c = value;
    }
    BuildMesh();
}
