#pragma once
// Makes a backdrop, a dimmer or a full-screen tap catcher cover its camera's whole view on every screen shape. It
// stays where its layout put it (a member's backdrop lies at the member's origin, the centre of its camera's view)
// and grows by the view's excess over the design screen, 7.2 x 12.8 world units:
// - a sliced or tiled sprite on the object takes larger pixel dimensions, each axis by its own ratio, so its
//   borders keep their size; a box collider on the object grows likewise;
// - any other object (a root of backdrop pieces) takes a larger local scale, by the larger of the two ratios, so
//   its pieces keep their shapes and cover the view as they covered the design screen.
// Nothing is made smaller than it was laid out. Unlike ToolAdaptiveBackground, which re-centres a sprite on whichever
// camera announces itself, it follows only its own camera. Applied when it is enabled and after every late update;
// the sizes it starts from are those found at its first fit.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

class ToolAdaptiveBackdrop : public engine::Behaviour {
public:
    ToolAdaptiveBackdrop() = default;
    ToolAdaptiveBackdrop(const ToolAdaptiveBackdrop&) = default;

    // Sizes the object for its camera's view now; nothing without a camera.
    void Fit();

    // Set by the layout; when left unset, the camera that draws the object's layer (the one of highest depth among
    // those enabled), looked for after each late update until one is found, then kept.
    engine::Ref<engine::Camera> camera;

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override;

private:
    bool recorded_ = false;
    engine::Vector2 startDimensions_;
    engine::Vector3 startColliderSize_;
    engine::Vector3 startScale_;
};
