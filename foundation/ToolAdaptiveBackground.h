#pragma once
// A background sprite that fills the main camera's view: when the camera announces itself (ADAPTIVE_CAMERA), the
// sprite is centred on it and scaled to its view. It listens from its wake-up for the rest of the run, so a
// background whose scene wakes after the camera has started keeps the size its scene gives it.
#include "engine/core/Behaviour.h"

class EventMessageArgs;

class ToolAdaptiveBackground : public engine::Behaviour {
public:
    ToolAdaptiveBackground() = default;
    ToolAdaptiveBackground(const ToolAdaptiveBackground&) = default;

    // Takes the camera from the payload's "ADAPTIVE_CAMERA" and the sprite on this object; straightens the
    // camera (world rotation zero), then puts the sprite at (camera x, camera y, -camera local z) with the local
    // scale (view width / sprite width, view height / sprite height, 0). The view of an orthographic camera is
    // 2 x size high and as wide as the screen's proportions make it; a perspective camera counts as 1 x 1. A
    // missing camera or sprite (or a sprite showing no frame) logs "spriteRenderer为空或者camera为空" and
    // changes nothing.
    void OnAdaptiveMainCamera(EventMessageArgs* args);

protected:
    void Awake() override;
};
