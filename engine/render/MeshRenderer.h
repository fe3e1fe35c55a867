#pragma once
// Draws the mesh of the MeshFilter on its object with a material: the mesh's vertex colours times the material
// colour (when its shader has one), the material's main texture, its render queue and its grey variant. Without a
// mesh it draws nothing; without a material it draws with the default shader in white.
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    // A copy that owns its material gets a copy of that material.
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared material (named with " (copy)"), which
    // then replaces it for this renderer alone. Made from the default when there is no material.
    const std::shared_ptr<Material>& material();
    // Installs a material as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    void BuildGeometry(RenderGeometry& out) const override;
    bool GeometryKeyOf(GeometryKey& key) const override;
    // The mesh's bounds through the transform (the box around the eight corners).
    Bounds bounds() const override;
    int renderQueue() const override;

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

} // namespace engine
