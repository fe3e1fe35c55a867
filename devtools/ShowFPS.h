#pragma once
// The frame-rate cap of a scene: on its first frame it sets the engine's target frame rate, in every build. In a
// debug build outside video mode it also measures the rate over half-second windows of real time and draws
// "FPS:" and the rate in the top-left corner each frame.
#include "engine/core/Behaviour.h"
#include "engine/ui/GuiLabel.h"

#include <string>

class ShowFPS : public engine::Behaviour {
public:
    int FPS = 30;
    float f_UpdateInterval = 0.5f;
    bool f_ShowFPS = false;
    // Real seconds since the app started at the last measurement; double so that long runs keep their precision.
    double f_LastInterval = 0.0;
    int i_Frames = 0;
    float f_Fps = 0.0f;
    engine::GuiLabel::Style f_UIStyle;

    // "FPS:" and the last measured rate with two decimals.
    std::string LabelText() const;

protected:
    void Start() override;
    void Update() override;
    // The immediate-mode pass: runs after the frame's updates, before it is drawn.
    void LateUpdate() override;
};
