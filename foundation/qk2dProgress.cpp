/*
 * Builds a four-corner mesh that covers the filled share of a sprite frame and hands it to the
 * mesh filter on the same object. Setters and enabling call Build directly, while LateUpdate
 * compares the frame, tint and scale with those of the last build and rebuilds on a difference.
 * Enabling and disabling also switch the mesh renderer, since that is what draws the bar.
 */
#include "foundation/qk2dProgress.h"

#include "engine/core/Mathf.h"

#include <memory>

void qk2dProgress::SetPercent(float percent) {
    _percent = percent;
    Build();
}

void qk2dProgress::SetIsLeftDraw(bool isLeftDraw) {
    if (isLeftDraw == _isLeftDraw) {
        return;
    }
    _isLeftDraw = isLeftDraw;
    Build();
}

void qk2dProgress::BuildGeometry(engine::RenderGeometry& /*out*/) const {
    // The mesh renderer on the object draws the quad.
}

void qk2dProgress::OnEnable() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer != nullptr) {
        renderer->SetEnabled(true);
    }
    Build();
}

void qk2dProgress::OnDisable() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer != nullptr) {
        renderer->SetEnabled(false);
    }
}

void qk2dProgress::LateUpdate() {
    // Percent and draw side are not compared here because their setters rebuild at once.
    if (CurrentSprite() != builtDefinition_ || color() != builtColor_ || scale() != builtScale_) {
        Build();
    }
}

void qk2dProgress::Build() {
    auto* filter = GetComponent<engine::MeshFilter>();
    auto* renderer = GetComponent<engine::MeshRenderer>();
    const engine::SpriteDefinition* definition = CurrentSprite();
    // Recorded before the early returns, so a missing filter or frame does not make LateUpdate
    // rebuild on every frame.
    builtDefinition_ = definition;
    builtColor_ = color();
    builtScale_ = scale();
    if (filter == nullptr) {
        return;
    }
    if (definition == nullptr) {
        filter->SetSharedMesh(nullptr);
        return;
    }
    const auto& p = definition->positions;
    const auto& uv = definition->uvs;
    using Corner = engine::SpriteDefinition::Corner;
    const engine::Vector3 s = scale();
    const float t = engine::Mathf::Clamp01(_percent / 100.0f);

    const float x0 = p[Corner::LowerLeft].x;
    const float x3 = p[Corner::UpperRight].x;
    const float y0 = p[Corner::LowerLeft].y;
    const float y3 = p[Corner::UpperRight].y;
    // The left edge stays put and the right one moves: a frame from -2 to 2 at 25 percent ends at
    // -1.
    const float xt = x0 + (x3 - x0) * t;

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->positions = {
        {s.x * x0, s.y * y0, 0.0f}, {s.x * xt, s.y * y0, 0.0f}, {s.x * x0, s.y * y3, 0.0f}, {s.x * xt, s.y * y3, 0.0f}};
    const float u0 = uv[Corner::LowerLeft].x;
    const float u3 = uv[Corner::UpperRight].x;
    if (_isLeftDraw) {
        const float ut = u0 + (u3 - u0) * t;
        mesh->uvs = {{uv[Corner::LowerLeft].x, uv[Corner::LowerLeft].y},
                     {ut, uv[Corner::LowerRight].y},
                     {uv[Corner::UpperLeft].x, uv[Corner::UpperLeft].y},
                     {ut, uv[Corner::UpperRight].y}};
    } else {
        // At 25 percent the left edge samples the image three quarters across and the right edge
        // its right end, so the width shown matches the quad's and nothing is stretched.
        const float ut = u0 + (u3 - u0) * (1.0f - t);
        mesh->uvs = {{ut, uv[Corner::LowerLeft].y},
                     {uv[Corner::LowerRight].x, uv[Corner::LowerRight].y},
                     {ut, uv[Corner::UpperLeft].y},
                     {uv[Corner::UpperRight].x, uv[Corner::UpperRight].y}};
    }
    const engine::Color32 tint(color());
    mesh->colours.assign(4, {tint.r, tint.g, tint.b, tint.a});
    // Corners are stored lower left, lower right, upper left, upper right; both triangles share
    // the diagonal from 0 to 3.
    mesh->triangles = {0, 1, 3, 0, 3, 2};
    mesh->RecalculateBounds();
    filter->SetSharedMesh(std::move(mesh));

    if (renderer != nullptr &&
        (renderer->sharedMaterial() == nullptr || renderer->sharedMaterial()->mainTexture() != definition->texture)) {
        renderer->material()->SetMainTexture(definition->texture);
    }
}
