#pragma once
// Marks the scene's main camera object; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

class ToolsCameraMain : public engine::Behaviour {
public:
    ToolsCameraMain() = default;
    ToolsCameraMain(const ToolsCameraMain&) = default;
};
