/*
 * Works out how many pixels a canvas unit takes, giving 1 where a factor or a size is zero or
 * below.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
}

float CanvasScaler::ComputeScaleFactor() const {
    return ComputeScaleFactor(Screen::width(), Screen::height());
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (mode_ == ScaleMode::ConstantPixelSize) {
        return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    }
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0f;
    }
    const float byWidth = std::log2(static_cast<float>(screenWidth) / reference_.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / reference_.y);
    // At match 0.5, twice the reference width and half its height give the logs 1 and -1, a blend
    // of 0 and a factor of 1.
    return std::exp2(Mathf::LerpUnclamped(byWidth, byHeight, match_));
}

} // namespace engine
