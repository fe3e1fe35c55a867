#pragma once
// Marks the camera object of the scene's UI layer; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

class ToolsCameraZGUI : public engine::Behaviour {
public:
    ToolsCameraZGUI() = default;
    ToolsCameraZGUI(const ToolsCameraZGUI&) = default;
};
