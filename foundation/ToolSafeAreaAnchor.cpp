#include "foundation/ToolSafeAreaAnchor.h"

#include "engine/core/Transform.h"
#include "foundation/ScreenAdaptControl.h"

void ToolSafeAreaAnchor::UpdateAnchor() {
    const engine::Camera* view = camera.Get();
    if (view == nullptr || (edge != AdaptDir::Top && edge != AdaptDir::Bottom)) {
        return;
    }
    const AdaptOffset band = ScreenAdaptControl::AdaptOffset();
    const bool top = edge == AdaptDir::Top;
    // The safe edge in viewport terms: the unsafe fractions are shares of the screen's height, and so of the view's.
    const float safeY = top ? 1.0f - band.top : band.bottom;
    const float edgeY = view->ViewportToWorldPoint({0.5f, safeY, 0.0f}).y;
    engine::Vector3 p = transform()->position();
    p.y = top ? edgeY - inset : edgeY + inset;
    transform()->SetPosition(p);
}
