/*
 * Passes ease settings from a handle to the core it shares; on an empty handle the calls do
 * nothing but can still be chained.
 */
#include "engine/tween/Tweener.h"

namespace engine {

Tweener::Tweener(std::shared_ptr<detail::TweenerCore> core) : TweenSetup<Tweener>(std::move(core)) {}

Tweener& Tweener::SetEase(Ease ease) {
    if (core_) {
        tweener()->SetEase(ease);
    }
    return *this;
}

Tweener& Tweener::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (core_) {
        tweener()->SetEase(ease, overshootOrAmplitude, period);
    }
    return *this;
}

} // namespace engine
