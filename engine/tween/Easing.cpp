/*
 * Turns elapsed time into the progress of a tween, 0 at the start and 1 at the end, with some
 * curves leaving that range on the way. Evaluate settles the two ends first, then works on the
 * fraction t, except that the elastic curves receive the raw time and duration. One parameter
 * serves as overshoot for the Back curves and amplitude for the elastic ones; the others ignore
 * it.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas that meet at height 1. The factor 7.5625 is 2.75 squared, so the first reaches 1
// at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        // Centres the arc on its lowest point: t = 0.5 becomes about -0.045, giving 0.765625.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}

// The phase shift of the elastic curves; an amplitude below 1 is raised to 1.
float ElasticShift(float& amplitude, float period) {
    // The arcsine needs an argument of at most 1. The amplitude is a reference so that the
    // caller's curve uses the raised value too, and period / 4 is what the formula below gives at
    // amplitude 1.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

// The elastic curves work in seconds: the period is a time, so the same period gives the same wobble
// whatever the duration.
float Elastic(Ease ease, float time, float duration, float amplitude, float period) {
    float t = time / duration;
    if (ease == Ease::InOutElastic) {
        // A period of zero or less picks one from the duration: 2 seconds gives 0.9.
        if (period <= 0.0f) {
            period = duration * (0.3f * 1.5f);
        }
        float s = ElasticShift(amplitude, period);
        t *= 2.0f;
        // t now runs from -1 to 0 in this half and from 0 to 1 in the other. The halves join at
        // 0.5, because the shift makes amplitude times the sine equal -1 at t = 0.
        if (t < 1.0f) {
            t -= 1.0f;
            return -0.5f * (amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t * duration - s) * kTwoPi / period));
        }
        t -= 1.0f;
        return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t * duration - s) * kTwoPi / period) * 0.5f + 1.0f;
    }
    if (period <= 0.0f) {
        period = duration * 0.3f;
    }
    float s = ElasticShift(amplitude, period);
    if (ease == Ease::InElastic) {
        t -= 1.0f;
        return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t * duration - s) * kTwoPi / period));
    }
    // At t = 0 the wave term is -1 and cancels the 1, so the curve starts from 0.
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t * duration - s) * kTwoPi / period) + 1.0f;
}

} // namespace

float Easing::DefaultParameter(Ease ease) {
    switch (ease) {
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return kDefaultOvershoot;
    default:
        return kDefaultAmplitude;
    }
}

float Easing::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    // Must precede the division: a zero, negative or NaN duration counts as finished. It also
    // makes the end exact, where OutExpo's formula would stop at 1 - 2^-10.
    if (!(duration > 0.0f) || time >= duration) {
        return 1.0f;
    }
    // Likewise makes the start exact, where InExpo would give 2^-10; a NaN time lands here too.
    if (!(time > 0.0f)) {
        return 0.0f;
    }
    const float t = time / duration;
    const float s = overshootOrAmplitude;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * u * u;
        }
        // For t = 0.75, u goes from 1.5 to 0.5 and the result is 0.875.
        u -= 1.0f;
        return -0.5f * (u * (u - 2.0f) - 1.0f);
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * u * u * u;
        }
        // Shifts u to the range -1 to 0, so the power term fades to 0 at the end: t = 0.75 gives u
        // = -0.5 and 0.9375.
        u -= 2.0f;
        return 0.5f * (u * u * u + 2.0f);
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1.0f;
        // An even power drops the sign of u, hence the negation that the cubic and quintic forms
        // do without.
        return -(u * u * u * u - 1.0f);
    }
    case Ease::InOutQuart: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * u * u * u * u;
        }
        u -= 2.0f;
        return -0.5f * (u * u * u * u - 2.0f);
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * u * u * u * u * u;
        }
        u -= 2.0f;
        return 0.5f * (u * u * u * u * u + 2.0f);
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
        }
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
    }
    case Ease::InCirc:
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc: {
        float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        float u = t * 2.0f;
        if (u < 1.0f) {
            return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
        }
        u -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack:
        // Negative while t is below s / (s + 1): with s = 1, t = 0.25 gives -0.03125.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        // Each half is scaled by 0.5, which would shrink the dip; the larger k makes up for it.
        // With s = 1.7 the lowest value is about -0.1, as for InBack.
        float k = s * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) {
            return 0.5f * (u * u * ((k + 1.0f) * u - k));
        }
        u -= 2.0f;
        return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, time, duration, s, period);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a whole bounce at half height: t = 0.25 gives InBounce(0.5) * 0.5, about
        // 0.117.
        return t < 0.5f ? InBounce(t * 2.0f) * 0.5f : OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    // A value matching no case above moves linearly.
    return t;
}

} // namespace engine
