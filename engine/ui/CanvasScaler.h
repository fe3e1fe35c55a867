#pragma once
// How large a canvas unit is on the screen. Constant pixel size: a fixed scale factor. Scale with screen size:
// the canvas is laid out for a reference resolution, and the factor follows the screen's width (match 0), its
// height (match 1) or a blend between them, taken on a logarithmic scale so that halving one side and doubling
// the other cancel out at match 0.5.
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/render/Screen.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    // The constant mode's factor; values at or below 0 count as 1.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    // Starts as the game's design resolution.
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution) { reference_ = resolution; }
    // 0 follows the width, 1 the height; kept within 0..1.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // The factor for the present screen, and for a given one.
    float ComputeScaleFactor() const;
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 reference_{static_cast<float>(Screen::kDesignWidth), static_cast<float>(Screen::kDesignHeight)};
    float match_ = 0.0f;
};

} // namespace engine
