/*
 * Configures the camera on this object from the one on its direct parent, in a single pass each
 * time SetOverlayCamera is called. Both cameras are looked up before the first change, so a
 * missing one leaves this camera as it was.
 */
#include "foundation/ToolsCameraOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void ToolsCameraOverlay::SetOverlayCamera() {
    const engine::Transform* parent = transform()->parent();
    const engine::Camera* parentCamera = parent != nullptr ? parent->GetComponent<engine::Camera>() : nullptr;
    engine::Camera* own = GetComponent<engine::Camera>();
    if (parentCamera == nullptr || own == nullptr) {
        return;
    }
    // Viewport y 1 and 0.5 are the top and the middle, so a view 8 units high at FFC1 gives 4.
    const float h = engine::Vector3::Distance(parentCamera->ViewportToWorldPoint({0.0f, 1.0f, FFC1}),
                                              parentCamera->ViewportToWorldPoint({0.0f, 0.5f, FFC1}));
    own->SetClearFlags(engine::CameraClearFlags::Depth);
    own->SetOrthographic(false);
    own->SetOrthographicSize(h);
    own->SetNearClipPlane(parentCamera->nearClipPlane());
    own->SetFarClipPlane(parentCamera->farClipPlane());
    own->SetRect(parentCamera->rect());
}
