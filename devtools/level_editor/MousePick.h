#pragma once
// The editor's picking: the collider that wins under the mouse through the camera, and whether it is `own`.
// Nothing is hit without a camera.
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/input/TapRouter.h"
#include "engine/render/Camera.h"

namespace LevelEditor {

inline bool MousePick(const engine::Camera* camera, const engine::BoxCollider* own) {
    if (camera == nullptr) {
        return false;
    }
    const engine::BoxCollider* hit = engine::TapRouter::Raycast(*camera, engine::Input::mousePosition());
    return hit != nullptr && hit == own;
}

} // namespace LevelEditor
