/*
 * Fits this object's camera over the main camera's view rectangle, looking the main camera up
 * again only when the held reference yields none.
 */
#include "foundation/ToolsCameraWGUI.h"

#include "engine/core/GameObject.h"

void ToolsCameraWGUI::SetUICamera() {
    if (mainCamera.Get() == nullptr) {
        mainCamera = engine::Camera::main();
    }
    const engine::Camera* main = mainCamera.Get();
    engine::Camera* own = GetComponent<engine::Camera>();
    if (main == nullptr || own == nullptr) {
        return;
    }
    own->SetClearFlags(engine::CameraClearFlags::Depth);
    own->SetOrthographic(true);
    own->SetRect(main->rect());
}
