/*
 * Finds a canvas's scale and its place among nested canvases by walking up the parents on each
 * call, with nothing cached; disabled canvases are passed over.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ComputeScaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            // The walk goes on after a match, so the last one found, the outermost, wins.
            root = c;
        }
    }
    return root;
}

void Canvas::OnEnable() {
    // Runs on each enabling, not just the first.
    CanvasSystem::Install();
}

} // namespace engine
