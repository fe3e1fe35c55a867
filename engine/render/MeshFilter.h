#pragma once
// Holds the mesh that a MeshRenderer on the same object draws (engine::Mesh, as Resources::LoadMesh gives it).
#include "engine/core/Component.h"
#include "engine/storage/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<const Mesh> mesh_;
};

} // namespace engine
