#pragma once
// A marker on the scenes' UI canvases. The canvas scaler already fits them to the screen, so both operations are
// empty by design: it changes nothing.
#include "engine/core/Behaviour.h"

class ToolAdaptiveZGUICanvas : public engine::Behaviour {
public:
    ToolAdaptiveZGUICanvas() = default;
    ToolAdaptiveZGUICanvas(const ToolAdaptiveZGUICanvas&) = default;

    void FitToAspectRatio() {}

protected:
    void Start() override { FitToAspectRatio(); }
};
