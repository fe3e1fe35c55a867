/*
 * Turns the mesh held by the object's MeshFilter into a flat list of placed, coloured triangle
 * vertices, and gives the key, bounds and queue that go with them. The material may be shared with
 * other renderers or owned by this one, and a flag beside the pointer tells which. The key has to
 * follow what the geometry step reads from filter and material, since kept triangles are reused
 * while it stays equal.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TransformChain.h"

namespace engine {

// A shared material stays shared with the source; an owned one is cloned, so recolouring one
// renderer leaves the other as it was.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), material_(other.material_), ownsMaterial_(other.ownsMaterial_) {
    if (ownsMaterial_ && material_) {
        material_ = std::make_shared<Material>(*material_);
    }
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        // The name is read before material_ is replaced: "Rock" gives "Rock (copy)", no material
        // gives "Default (copy)".
        own->SetName((material_ ? material_->name() : std::string("Default")) + " (copy)");
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_;
}

// Null clears the ownership too, so the next material() call makes a default one instead of
// returning null.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

int MeshRenderer::renderQueue() const {
    return material_ ? material_->renderQueue() : Shader::Default()->renderQueue();
}

// Vertices are appended to what `out` holds, while texture, grey and colour are overwritten;
// without a mesh `out` is left untouched.
void MeshRenderer::BuildGeometry(RenderGeometry& out) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh()) {
        return;
    }
    const Mesh& mesh = *filter->sharedMesh();
    Color tint = Color::white();
    if (material_) {
        if (material_->shader()->hasColor()) {
            tint = material_->color();
        }
        out.texture = material_->mainTexture();
        out.grey = material_->shader()->grey();
    }
    out.color = tint;
    const TransformChain chain(transform());
    // An array counts only with one entry per position, which keeps index i in range below.
    const bool hasUvs = mesh.uvs.size() == mesh.positions.size();
    const bool hasColours = mesh.colours.size() == mesh.positions.size();
    // Each vertex placed and coloured once, then laid out by the triangles, which share vertices.
    const Color32 plain(tint);
    // Under a white tint a vertex keeps its own colour byte for byte: no conversion per vertex.
    const bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    std::vector<DrawVertex> placed(mesh.positions.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const MeshVec3& p = mesh.positions[i];
        DrawVertex& v = placed[i];
        v.position = chain.Apply({p.x, p.y, p.z});
        if (hasUvs) {
            v.uv = {mesh.uvs[i].x, mesh.uvs[i].y};
        }
        if (hasColours) {
            const MeshColor32& mc = mesh.colours[i];
            v.color =
                white ? Color32(mc.r, mc.g, mc.b, mc.a) : Color32(tint * Color32(mc.r, mc.g, mc.b, mc.a).ToColor());
        } else {
            v.color = plain;
        }
    }
    // A quad of 4 positions and 6 indices is transformed 4 times but adds 6 vertices.
    out.vertices.reserve(out.vertices.size() + mesh.triangles.size());
    for (std::uint32_t index : mesh.triangles) {
        if (index < placed.size()) {
            out.vertices.push_back(placed[index]);
        }
    }
}

// The shader pointer stands for both hasColor() and grey().
bool MeshRenderer::GeometryKeyOf(GeometryKey& key) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    key.Add(filter);
    // A mesh is not changed once set on a filter (it is const there): a new mesh is a new object.
    key.Hold(filter != nullptr ? filter->sharedMesh() : nullptr);
    key.Hold(material_);
    if (material_) {
        // The material is shared and changeable: its values, not its address.
        key.Add(material_->shader());
        key.Add(material_->color());
        key.Hold(material_->mainTexture());
    }
    return true;
}

Bounds MeshRenderer::bounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Transform* t = transform();
    if (filter == nullptr || !filter->sharedMesh()) {
        return {t->position(), Vector3::zero()};
    }
    const MeshBounds& mb = filter->sharedMesh()->bounds;
    const Vector3 c{mb.center.x, mb.center.y, mb.center.z};
    const Vector3 e{mb.size.x * 0.5f, mb.size.y * 0.5f, mb.size.z * 0.5f};
    // Starting at the transformed centre keeps the world origin out of the box.
    Bounds b(t->TransformPoint(c), Vector3::zero());
    for (int i = 0; i < 8; ++i) {
        // Bits of i pick the signs: with half sizes (1, 2, 3) around zero, i = 5 gives (1, -2, 3).
        // Under rotation any corner may be the outermost, so all eight are taken.
        Vector3 corner{c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z)};
        b.Encapsulate(t->TransformPoint(corner));
    }
    return b;
}

} // namespace engine
