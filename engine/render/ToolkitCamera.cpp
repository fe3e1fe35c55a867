/*
 * Turns the settings in effect and the Camera's pixel rectangle into a world rectangle, then sizes
 * the Camera to show it. The values are worked out anew on each call: settingsRoot picks whose
 * settings count, targetResolution and scale feed screenExtents, and UpdateCameraMatrices applies
 * the result.
 */
#include "engine/render/ToolkitCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Camera* ToolkitCamera::screenCamera() const {
    return GetComponent<Camera>();
}

const ToolkitCamera* ToolkitCamera::settingsRoot() const {
    const ToolkitCamera* root = this;
    // A chain that comes back on itself ends where it started.
    for (int steps = 0; steps < 32; ++steps) {
        const ToolkitCamera* next = root->inherit_.Get();
        if (next == nullptr || next == this) {
            break;
        }
        root = next;
    }
    return root;
}

Vector2 ToolkitCamera::targetResolution() const {
    const Camera* camera = screenCamera();
    if (camera == nullptr) {
        // Without a Camera the target equals the native size, which makes the scale 1.
        return nativeResolution();
    }
    Rect pr = camera->pixelRect();
    return {pr.width, pr.height};
}

float ToolkitCamera::scale() const {
    const Vector2 native = nativeResolution();
    const Vector2 target = targetResolution();
    switch (autoScale_) {
    case ToolkitAutoScale::FitHeight:
        return native.y > 0.0f ? target.y / native.y : 1.0f;
    case ToolkitAutoScale::FitWidth:
        return native.x > 0.0f ? target.x / native.x : 1.0f;
    case ToolkitAutoScale::None:
        break;
    }
    return 1.0f;
}

Rect ToolkitCamera::screenExtents() const {
    const Vector2 target = targetResolution();
    // With native 720 x 1280, a 1080 x 1920 target, FitHeight and 100 pixels per unit, the scale
    // is 1.5 and the view 7.2 x 12.8 units.
    const float unitsPerScreenPixel = 1.0f / (scale() * pixelsPerUnit());
    const Vector2 size = target * unitsPerScreenPixel;
    const Vector3 p = transform()->position();
    if (orthographicOrigin() == ToolkitOrthographicOrigin::BottomLeft) {
        return {p.x, p.y, size.x, size.y};
    }
    return {p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y};
}

void ToolkitCamera::UpdateCameraMatrices() {
    Camera* camera = screenCamera();
    if (camera == nullptr) {
        return;
    }
    const Rect extents = screenExtents();
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height: 6.4 for a view 12.8 units tall.
    camera->SetOrthographicSize(extents.height * 0.5f);
    if (orthographicOrigin() == ToolkitOrthographicOrigin::BottomLeft) {
        // Shifting the view by half its size puts the object's position at the lower left corner,
        // matching screenExtents.
        camera->SetViewCenterOffset({extents.width * 0.5f, extents.height * 0.5f});
    } else {
        camera->SetViewCenterOffset(Vector2::zero());
    }
}

} // namespace engine
