#pragma once
// The camera tool of an overlay camera that sits under a parent camera and matches it at distance FFC1.
#include "foundation/ToolsCamera.h"

class ToolsCameraOverlay : public ToolsCamera {
public:
    ToolsCameraOverlay() = default;
    ToolsCameraOverlay(const ToolsCameraOverlay&) = default;

    // With h the half visible height of the parent's camera at distance FFC1 (the distance between its viewport
    // points (0, 1, FFC1) and (0, 0.5, FFC1)): this object's camera clears depth only, becomes a perspective
    // camera, gets h as its orthographic size and copies the parent camera's clip planes and view rectangle.
    // Nothing when the parent object has no camera (or this object has none).
    void SetOverlayCamera();

    // The matching distance.
    float FFC1 = 6.0f;
};
