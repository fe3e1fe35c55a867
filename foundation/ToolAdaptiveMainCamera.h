#pragma once
// Sizes the orthographic camera on its object for the real screen when it starts, then announces the camera on the
// event bus (ADAPTIVE_CAMERA, the camera under "ADAPTIVE_CAMERA") so backgrounds can fit themselves to its view.
// Later changes of the screen are not followed. A layout whose contents are placed against the view as soon as they
// are built may call Adapt itself right away: every call sizes from the size the camera had at the first one, so
// the start changes nothing more.
#include "engine/core/Behaviour.h"

#include <optional>

class ToolAdaptiveMainCamera : public engine::Behaviour {
public:
    ToolAdaptiveMainCamera() = default;
    ToolAdaptiveMainCamera(const ToolAdaptiveMainCamera&) = default;

    // The camera's size for the present screen and orientation:
    // - landscape, or portrait with adapterHeight off: size x (720 / 1280) x (screen height / screen width);
    // - portrait with adapterHeight on: 6.4 (half the design height at 100 pixels per unit) when the camera's
    //   aspect is at least 720 / 1280; on narrower screens 0.5625 x 6.4 / aspect, so the whole design width
    //   still shows on tall phones;
    // - any other orientation (upside down, automatic, not reported): unchanged.
    // Without a camera on the object nothing is sized and the announcement carries no camera.
    // A sprite toolkit camera on the object sizes the camera again after every late update; in the portrait case
    // with adapterHeight on its auto-scale is set to keep the same view (fit width on the narrower screens, fit
    // height on the others), so both agree. In the other cases it keeps its own mode.
    void Adapt();

    // Set in the scene.
    bool adapterHeight = false;

protected:
    void Start() override { Adapt(); }

private:
    // The camera's size at the first Adapt, from which every later one sizes.
    std::optional<float> startSize_;
};
