#pragma once
// Fits the canvas scaler on its object to the screen's shape as the cameras fit theirs (ToolAdaptiveMainCamera):
// on a screen narrower than the scaler's reference resolution it follows the width (match 0), so the whole design
// width stays on tall phones; on a wider one the height (match 1), so the design height stays on tablets. Acts when
// it wakes and again when it starts; later changes of the screen are not followed. Without a scaler it does
// nothing.
#include "engine/core/Behaviour.h"

class ToolAdaptiveZGUICanvas : public engine::Behaviour {
public:
    ToolAdaptiveZGUICanvas() = default;
    ToolAdaptiveZGUICanvas(const ToolAdaptiveZGUICanvas&) = default;

    void FitToAspectRatio();

protected:
    void Awake() override { FitToAspectRatio(); }
    void Start() override { FitToAspectRatio(); }
};
