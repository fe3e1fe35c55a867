#pragma once
// Marks a canvas object set up by its scene; it has no fields and does nothing.
#include "engine/core/Behaviour.h"

class ToolsCanvasSetUp : public engine::Behaviour {
public:
    ToolsCanvasSetUp() = default;
    ToolsCanvasSetUp(const ToolsCanvasSetUp&) = default;
};
