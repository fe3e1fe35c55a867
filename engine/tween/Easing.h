#pragma once
// The standard easing curves. An ease maps the time played of a tween (0..duration) to its progress, 0 at the
// start and 1 at the end; back, elastic and bounce leave 0..1 on the way.
//
// Every tween starts with Easing::kDefault (quad-out) until it is given another ease.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The ease of every tween that is not given one.
    static constexpr Ease kDefault = Ease::OutQuad;
    // How far the back eases overshoot (about 10 %).
    static constexpr float kDefaultOvershoot = 1.70158f;
    // The elastic amplitude that gives the plain curve (amplitudes below 1 act as 1).
    static constexpr float kDefaultAmplitude = 1.0f;

    // The parameter an ease uses when none is given: the overshoot of the back eases, the amplitude of the
    // elastic ones; the other eases ignore it.
    static float DefaultParameter(Ease ease);

    // Progress at `time` seconds of a pass of `duration` seconds (time is clamped to 0..duration; a pass
    // without duration is at its end). `overshootOrAmplitude` is the back eases' overshoot or the elastic
    // eases' amplitude; `period` is the elastic eases' period in seconds (0: 0.3 of the duration, 0.45 for
    // in-out).
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period);
    // The same with the ease's default parameter and period.
    static float Evaluate(Ease ease, float time, float duration) {
        return Evaluate(ease, time, duration, DefaultParameter(ease), 0.0f);
    }
};

} // namespace engine
