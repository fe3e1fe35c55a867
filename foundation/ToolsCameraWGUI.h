#pragma once
// The camera tool of a world-space UI camera drawn over the main camera.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/ToolsCamera.h"

class ToolsCameraWGUI : public ToolsCamera {
public:
    ToolsCameraWGUI() = default;
    ToolsCameraWGUI(const ToolsCameraWGUI&) = default;

    // Takes the engine's main camera when `mainCamera` is not set; then this object's camera clears depth only,
    // becomes orthographic and takes the main camera's view rectangle. Nothing without either camera.
    void SetUICamera();

    // Not kept with the scene; the engine's main camera on first use.
    engine::Ref<engine::Camera> mainCamera;
};
