#pragma once
// A toolkit sprite that shows only a share of its width: a fill bar. The filled quad always grows from the frame's
// left edge; `IsLeftDraw` picks whether it shows the left share of the image or the right share (so the image's
// right end rides on the growing edge). A new bar shows nothing until its percent is set.
//
// The quad is kept in the mesh filter on its object and drawn by the mesh renderer there, with the frame's atlas
// as the material's texture and the sprite's tint in the vertex colours; the sprite draws nothing itself. Its
// frame, tint, scale and bounds are the plain sprite's.
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

class qk2dProgress : public engine::Sprite {
public:
    using RequiredComponents = engine::Requires<engine::MeshFilter, engine::MeshRenderer>;

    qk2dProgress() = default;
    // A copy keeps the draw side but not the percent, which is not kept with the scene: it starts empty.
    qk2dProgress(const qk2dProgress& other) : Sprite(other), _isLeftDraw(other._isLeftDraw) {}

    // Percent filled; values outside 0..100 show like the nearest bound.
    float Percent() const { return _percent; }
    void SetPercent(float percent);
    bool IsLeftDraw() const { return _isLeftDraw; }
    // A different value rebuilds the quad; the same value does nothing.
    void SetIsLeftDraw(bool isLeftDraw);

    // Rebuilds the quad from the shown frame, the percent, the scale and the tint.
    void Build();

    void BuildGeometry(engine::RenderGeometry& out) const override;

protected:
    void Awake() override { Build(); }
    void OnEnable() override;
    void OnDisable() override;
    // Picks up a frame, tint or scale changed since the last build.
    void LateUpdate() override;

private:
    float _percent = 0.0f;
    bool _isLeftDraw = true;

    // What the present quad was built from.
    const engine::SpriteDefinition* builtDefinition_ = nullptr;
    engine::Color builtColor_;
    engine::Vector3 builtScale_;
};
