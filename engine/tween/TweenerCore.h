#pragma once
// A tween of one value: each render turns the eased progress into a value and writes it. The apply function
// reads its start value on the first render, so a tween starts from wherever its value is when it starts
// playing (after its delay, or when its sequence reaches it).
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <optional>

namespace engine::detail {

class TweenerCore final : public TweenCore {
public:
    // `first` is true on the first render only. An empty apply makes a tween that only takes time.
    using Apply = std::function<void(float progress, bool first)>;

    TweenerCore(double duration, Apply apply) : apply_(std::move(apply)) { SetDuration(duration); }

    void SetEase(Ease ease) {
        ease_ = ease;
        parameter_.reset();
        period_ = 0.0f;
    }
    void SetEase(Ease ease, float overshootOrAmplitude, float period) {
        ease_ = ease;
        parameter_ = overshootOrAmplitude;
        period_ = period;
    }
    Ease GetEase() const { return ease_; }
    void Release() override;

protected:
    void RenderSpan(double from, double to, bool includeStart, bool fire) override;

private:
    Apply apply_;
    Ease ease_ = Easing::kDefault;
    std::optional<float> parameter_;
    float period_ = 0.0f;
    bool rendered_ = false;
};

} // namespace engine::detail
