/*
 * Switches a canvas scaler between following width and following height by comparing the screen's
 * aspect with the reference's.
 */
#include "foundation/ToolAdaptiveZGUICanvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

void ToolAdaptiveZGUICanvas::FitToAspectRatio() {
    engine::CanvasScaler* scaler = GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) {
        return;
    }
    const engine::Vector2 reference = scaler->referenceResolution();
    if (reference.x <= 0.0f || reference.y <= 0.0f) {
        return;
    }
    const float screenAspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // With a 720 x 1280 reference (0.5625), a 1080 x 2400 screen (0.45) gives 0; an equal aspect
    // gives 1.
    scaler->SetMatchWidthOrHeight(screenAspect < reference.x / reference.y ? 0.0f : 1.0f);
}
