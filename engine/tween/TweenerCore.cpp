/*
 * Eases the end of each rendered span into a progress value and hands it to the apply function.
 */
#include "engine/tween/TweenerCore.h"

namespace engine::detail {

void TweenerCore::RenderSpan(double, double to, bool, bool) {
    if (!apply_) {
        return;
    }
    // A callback run just before may have destroyed the target.
    if (!LinksAlive()) {
        Kill();
        return;
    }
    float progress = Easing::Evaluate(ease_, static_cast<float>(to), static_cast<float>(Duration()),
                                      parameter_.value_or(Easing::DefaultParameter(ease_)), period_);
    bool first = !rendered_;
    rendered_ = true;
    apply_(progress, first);
}

void TweenerCore::Release() {
    // Handles may keep the core alive, so what the function captured is freed here.
    apply_ = nullptr;
    TweenCore::Release();
}

} // namespace engine::detail
