/*
 * Turns one frame of a sprite collection into world-space triangles. SetSprite picks the frame,
 * the setters adjust how it is shown, and LocalGeometry builds the shape with the sprite's own
 * scale and flips, which BuildGeometry then carries through the transform chain. With no frame
 * chosen, nothing is drawn and the size is zero. GeometryKeyOf and bounds work from the same
 * fields, so a new field that alters the shape has to reach them as well.
 */
#include "engine/render/Sprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/log/Log.h"
#include "engine/render/TransformChain.h"

#include <cmath>

namespace engine {

bool Sprite::SetSprite(std::string_view frameName) {
    return SetSprite(collection_, frameName);
}

// The lookup comes before any assignment, so a failed call leaves the old collection and frame in
// place.
bool Sprite::SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName) {
    const SpriteDefinition* def = collection != nullptr ? collection->Find(frameName) : nullptr;
    if (def == nullptr) {
        Log::Error("Sprite " + (gameObject() != nullptr ? name() : std::string("(unplaced)")) + ": no frame \"" +
                   std::string(frameName) + "\" in " +
                   (collection != nullptr ? "the collection " + collection->name() : std::string("no collection")));
        return false;
    }
    // The frame pointer points into the collection, so both are replaced together and the shared
    // pointer keeps the frame alive.
    collection_ = std::move(collection);
    definition_ = def;
    // Only the first frame sets the dimensions; later frames keep them, as does a SetDimensions
    // call made beforehand.
    if (!dimensionsSet_) {
        dimensions_ = def->pixelSize();
        dimensionsSet_ = true;
    }
    return true;
}

void Sprite::ClearSprite() {
    definition_ = nullptr;
}

Vector2 Sprite::pivot() const {
    if (pivot_) {
        return *pivot_;
    }
    return definition_ != nullptr ? definition_->frame.pivot : Vector2(0.5f, 0.5f);
}

void Sprite::SetDimensions(Vector2 pixels) {
    dimensions_ = {std::max(pixels.x, 0.0f), std::max(pixels.y, 0.0f)};
    dimensionsSet_ = true;
}

void Sprite::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Vector2 Sprite::size() const {
    if (definition_ == nullptr) {
        return Vector2::zero();
    }
    // Sliced and tiled sprites take their size from the dimensions: 100 pixels at 50 pixels per
    // unit make 2 units. Other modes use the frame's own size.
    const bool sized = mode_ == SpriteMode::Sliced || mode_ == SpriteMode::Tiled;
    const Vector2 units = sized ? dimensions_ / definition_->pixelsPerUnit : definition_->size();
    return {std::fabs(units.x * scale_.x), std::fabs(units.y * scale_.y)};
}

SpriteGeometry Sprite::LocalGeometry() const {
    if (definition_ == nullptr) {
        return {};
    }
    SpriteGeometry g = SpriteGeometry::Build(*definition_, mode_, pivot(), dimensions_, fillAmount_, fillDirection_);
    g.ScaleAndFlip({scale_.x, scale_.y}, flipX_, flipY_);
    return g;
}

void Sprite::BuildGeometry(RenderGeometry& out) const {
    if (definition_ == nullptr) {
        return;
    }
    const SpriteGeometry g = LocalGeometry();
    if (g.indices.empty()) {
        return;
    }
    const TransformChain chain(transform());
    const Color32 tint(color_);
    out.texture = definition_->texture;
    out.color = color_;
    // Each shared corner is transformed once, then copied per index: a quad with 4 vertices and 6
    // indices appends 6 vertices.
    std::vector<DrawVertex> world;
    world.reserve(g.vertices.size());
    for (const SpriteVertex& v : g.vertices) {
        world.push_back({chain.Apply(Vector3(v.position.x, v.position.y, 0.0f)), v.uv, tint});
    }
    out.vertices.reserve(out.vertices.size() + g.indices.size());
    for (int index : g.indices) {
        out.vertices.push_back(world[static_cast<std::size_t>(index)]);
    }
}

bool Sprite::GeometryKeyOf(GeometryKey& key) const {
    // The collection is held, so its frames (definition_ points into it) stay where they are.
    key.Hold(collection_);
    key.Add(definition_);
    if (definition_ != nullptr) {
        key.Hold(definition_->texture);
    }
    key.Add(mode_);
    // The resolved pivot goes in, so a frame's pivot and an equal one set on the sprite give the
    // same value.
    key.Add(pivot());
    key.Add(scale_);
    key.Add(color_);
    key.Add(flipX_);
    key.Add(flipY_);
    key.Add(dimensions_);
    key.Add(fillAmount_);
    key.Add(fillDirection_);
    return true;
}

Bounds Sprite::bounds() const {
    const Transform* t = transform();
    if (definition_ == nullptr) {
        return {t->position(), Vector3::zero()};
    }
    // The full rectangle: the shape the simple, sliced or tiled modes draw, before any fill.
    const Vector2 s = size();
    const Vector2 p = pivot();
    // size() has dropped the signs, so mirroring returns here; a flip and a negative scale cancel
    // out. With pivot 0.25 and width 4, x runs from -1 to 3, or mirrored from 1 to -3.
    const Vector2 k(flipX_ != (scale_.x < 0.0f) ? -1.0f : 1.0f, flipY_ != (scale_.y < 0.0f) ? -1.0f : 1.0f);
    const float x0 = -p.x * s.x * k.x;
    const float x1 = (1.0f - p.x) * s.x * k.x;
    const float y0 = -p.y * s.y * k.y;
    const float y1 = (1.0f - p.y) * s.y * k.y;
    // Under rotation any corner can be the outermost, so all four are included.
    Bounds b(t->TransformPoint(Vector3(x0, y0, 0.0f)), Vector3::zero());
    b.Encapsulate(t->TransformPoint(Vector3(x1, y0, 0.0f)));
    b.Encapsulate(t->TransformPoint(Vector3(x0, y1, 0.0f)));
    b.Encapsulate(t->TransformPoint(Vector3(x1, y1, 0.0f)));
    return b;
}

} // namespace engine
