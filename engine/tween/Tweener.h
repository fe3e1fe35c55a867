#pragma once
// The handle of a tween of one value (position, scale, rotation, colour, alpha, a float, a path) or of a
// delayed call. Made by the Tweens factories.
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenerCore.h"

namespace engine {

class Tweener final : public TweenSetup<Tweener> {
public:
    Tweener() = default;
    explicit Tweener(std::shared_ptr<detail::TweenerCore> core);

    // The curve of its progress (Easing::kDefault unless set), with the ease's own defaults.
    Tweener& SetEase(Ease ease);
    // With the overshoot of a back ease or the amplitude of an elastic ease, and the elastic period in
    // seconds (0: the ease's default period).
    Tweener& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);

private:
    detail::TweenerCore* tweener() const { return static_cast<detail::TweenerCore*>(core_.get()); }
};

} // namespace engine
