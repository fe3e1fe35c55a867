/*
 * Late in each frame, switches every live tile's tap box by its left and right edges, allowing
 * 0.005 units of overhang; height is ignored.
 */
#include "screens/RowTapWindow.h"

void RowTapWindow::LateUpdate() {
    const engine::BoxCollider* window = area.Get();
    if (window == nullptr) {
        return;
    }
    const engine::Bounds inside = window->bounds();
    for (const auto& ref : tiles) {
        if (engine::BoxCollider* box = ref.Get()) {
            const engine::Bounds b = box->bounds();
            box->SetEnabled(b.min().x >= inside.min().x - 0.005f && b.max().x <= inside.max().x + 0.005f);
        }
    }
}
