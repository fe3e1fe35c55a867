#pragma once
// A sprite: one frame of a sprite collection drawn on its object, with its own scale (apart from the transform's),
// a tint, flips, and a mode: simple, sliced (nine-patch) or tiled over pixel dimensions, or filled by an amount in
// a direction. The definition's corners and texture coordinates are there for components that build their own
// quad from them.
#include "engine/core/IColorTarget.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/SpriteGeometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Sprite : public Renderer, public IColorTarget {
public:
    Sprite() = default;
    Sprite(const Sprite&) = default;

    // Shows the frame of that name in the current collection; false (logged, the frame shown stays) when the
    // collection has none.
    bool SetSprite(std::string_view frameName);
    // Switches to the collection and shows its frame; false (logged, nothing changes) when it has none.
    bool SetSprite(std::shared_ptr<const SpriteCollection> collection, std::string_view frameName);
    // Shows nothing (the collection stays).
    void ClearSprite();
    const std::shared_ptr<const SpriteCollection>& collection() const { return collection_; }
    // Null when no frame is shown.
    const SpriteDefinition* CurrentSprite() const { return definition_; }
    // "" when no frame is shown.
    std::string spriteName() const { return definition_ != nullptr ? definition_->name() : std::string(); }

    SpriteMode mode() const { return mode_; }
    void SetMode(SpriteMode mode) { mode_ = mode; }

    // The pivot of the shown frame unless one was set on the sprite (fraction of the sprite from its lower-left).
    Vector2 pivot() const;
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    void UseFramePivot() { pivot_.reset(); }

    // The sprite's own scale, applied before the transform's; z is kept for the game's (x, y, 1) values.
    Vector3 scale() const { return scale_; }
    void SetScale(Vector3 scale) { scale_ = scale; }

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    // Size in pixels of sliced and tiled sprites; starts as the first frame's size. Negative sizes are made 0.
    Vector2 dimensions() const { return dimensions_; }
    void SetDimensions(Vector2 pixels);

    // Filled sprites: the share shown (kept within 0..1) and the direction it grows in.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    FillDirection fillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction) { fillDirection_ = direction; }

    // The drawn rectangle's size in local units with the sprite's own scale (the whole frame for filled sprites);
    // zero without a frame.
    Vector2 size() const;
    // The shape in the object's local space: own scale and flips applied, before the transform.
    SpriteGeometry LocalGeometry() const;

    void BuildGeometry(RenderGeometry& out) const override;
    bool GeometryKeyOf(GeometryKey& key) const override;
    // The whole drawn rectangle in world space, whatever the fill.
    Bounds bounds() const override;

private:
    std::shared_ptr<const SpriteCollection> collection_;
    const SpriteDefinition* definition_ = nullptr;
    SpriteMode mode_ = SpriteMode::Simple;
    std::optional<Vector2> pivot_;
    Vector3 scale_ = Vector3::one();
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    bool dimensionsSet_ = false;
    Vector2 dimensions_;
    float fillAmount_ = 1.0f;
    FillDirection fillDirection_ = FillDirection::Horizontal;
};

} // namespace engine
