#pragma once
// A camera tool whose view and visible area (at distance FFC1) are drawn while the scenes are edited; at run time
// it behaves as ToolsCamera.
#include "engine/core/Color.h"
#include "foundation/ToolsCamera.h"

class ToolsCameraLine : public ToolsCamera {
public:
    ToolsCameraLine() = default;
    ToolsCameraLine(const ToolsCameraLine&) = default;

    // The distance of the drawn area plane.
    float FFC1 = 7.0f;
    engine::Color drawColor{0.0f, 1.0f, 1.0f, 1.0f};
};
