#pragma once
// The base of everything drawn (sprites, texts, meshes). Each frame the render pass asks every enabled renderer on
// an active object for its triangles in world space and hands them, per camera, to the back end; a renderer that
// keys its triangles (GeometryKeyOf) is asked again only when its key or its transform chain changed.
//
// Draw order within a camera: render queue ascending, then back to front by the distance of the renderer's
// transform from the camera along its view (larger first), equal distances in scene (hierarchy) order, so a later
// sibling draws over an earlier one. A camera draws a renderer only when its culling mask has the object's layer.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawVertex.h"
#include "engine/render/GeometryKey.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// What a renderer hands to the render pass: triangles (three vertices each, world space) on one texture.
struct RenderGeometry {
    // Null draws untextured (white).
    std::shared_ptr<const Texture> texture;
    // The renderer's own colour (tint or material colour), already multiplied into the vertex colours; kept for
    // the draw list.
    Color color = Color::white();
    // Drawn in grey tones (the grey shader).
    bool grey = false;
    std::vector<DrawVertex> vertices;

    // Two triangles over four corners given counter-clockwise from the lower-left.
    void AddQuad(const DrawVertex& lowerLeft, const DrawVertex& lowerRight, const DrawVertex& upperRight,
                 const DrawVertex& upperLeft);
};

class Renderer : public Behaviour {
public:
    static constexpr int kDefaultRenderQueue = 3000;

    // Appends this frame's triangles; appends nothing when there is nothing to draw.
    virtual void BuildGeometry(RenderGeometry& out) const = 0;
    // The world-space box around what it draws; by default the box around the triangles it builds (zero size at
    // the transform's position when none).
    virtual Bounds bounds() const;
    // Lower queues draw first.
    virtual int renderQueue() const { return kDefaultRenderQueue; }
    // Whether its changes only decorate (petals drifting on and on): a window whose picture changes in such
    // renderers alone is still enough to run at its resting frame rate (RestPacing).
    bool decorativeMotion() const { return decorativeMotion_; }
    void SetDecorativeMotion(bool decorative) { decorativeMotion_ = decorative; }

    // What the render pass keeps of this renderer between frames: the triangles as last built, with the key they
    // were built from (the transform chain and GeometryKeyOf), and their last projection per camera. A copy starts
    // empty.
    struct Kept {
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) { return *this; }

        bool built = false;
        GeometryKey key;
        RenderGeometry geometry;
        // The transform's world position when the triangles were built, which orders them.
        Vector3 position;
        // Taken from the render pass's own count each time the triangles are built or projected: equal numbers,
        // equal vertices.
        std::uint64_t geometryNumber = 0;
        struct Projected {
            Camera::Projection projection;
            std::uint64_t geometryNumber = 0;
            std::uint64_t number = 0;
            std::vector<DrawVertex> vertices;
        };
        std::vector<Projected> projected;
    };
    Kept& kept() const { return kept_; }

    // Appends to `key` everything BuildGeometry reads besides the transform and its parents; false when that cannot
    // be told (the triangles are then built every frame, the default). A class that builds its triangles otherwise
    // than its base keys them itself.
    virtual bool GeometryKeyOf(GeometryKey& key) const {
        (void)key;
        return false;
    }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    bool decorativeMotion_ = false;
    mutable Kept kept_;
};

} // namespace engine
