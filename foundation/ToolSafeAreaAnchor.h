#pragma once
// Keeps a top bar or a bottom row at its edge of a camera's view, inside the safe area: its world y is the view's
// top (or bottom) edge, moved in by the unsafe band there (ScreenAdaptControl's fraction of the view's height) and
// then by `inset` world units. On the design screen without bands it sits where the design puts it; on a taller
// view it follows the edge instead of floating at design height. Placed when it is enabled and after every late
// update, so a screen's first frame already shows it in place and a camera sized later is followed; x and z stay.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/ToolScreenAdapt.h"

class ToolSafeAreaAnchor : public engine::Behaviour {
public:
    ToolSafeAreaAnchor() = default;
    ToolSafeAreaAnchor(const ToolSafeAreaAnchor&) = default;

    // Moves the object to its place now; nothing without a camera. Left and Right leave it where it is: the
    // sides have no band on the phones the game runs on.
    void UpdateAnchor();

    // Set by the layout.
    engine::Ref<engine::Camera> camera;
    AdaptDir edge = AdaptDir::Top;
    // World units from the safe edge to the object's origin, towards the middle of the view.
    float inset = 0.0f;

protected:
    void OnEnable() override { UpdateAnchor(); }
    void LateUpdate() override { UpdateAnchor(); }
};
