#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::Easing;

namespace {

struct Sample {
    Ease ease;
    float t; // of a pass of 1 s
    float expected;
};

// Reference values of the standard curves, worked out independently of the code under test.
TEST(EasingTest, StandardCurvesMatchReferenceValues) {
    const Sample samples[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.25f, 0.3826834f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.25f, 0.8232233f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(static_cast<int>(s.ease));
        EXPECT_NEAR(Easing::Evaluate(s.ease, s.t, 1.0f), s.expected, 1e-5f);
        // The curve depends on the share of the pass played, not on its length (elastic included).
        EXPECT_NEAR(Easing::Evaluate(s.ease, s.t * 4.0f, 4.0f), s.expected, 1e-5f);
        EXPECT_EQ(Easing::Evaluate(s.ease, 0.0f, 1.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(s.ease, 1.0f, 1.0f), 1.0f);
        // Outside the pass the ends hold; a pass without duration is at its end.
        EXPECT_EQ(Easing::Evaluate(s.ease, -0.5f, 1.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(s.ease, 2.0f, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(s.ease, 0.0f, 0.0f), 1.0f);
    }
}

struct Shaped {
    Ease ease;
    float time;
    float duration;
    float parameter;
    float period; // seconds
    float expected;
};

TEST(EasingTest, OvershootAmplitudeAndPeriodShapeTheCurves) {
    const Shaped cases[] = {
        // A popup's slide: amplitude 0.8 (below 1, so it acts as 1) and a period of 0.625 of the movement.
        {Ease::OutElastic, 0.35f, 0.7f, 0.8f, 0.4375f, 0.9903432f},
        {Ease::InElastic, 0.175f, 0.35f, 0.8f, 0.21875f, 0.0096568f},
        // An amplitude above 1 shifts the phase.
        {Ease::OutElastic, 0.25f, 1.0f, 2.0f, 0.3f, 0.6464466f},
        // A period of 0 means the default one.
        {Ease::OutElastic, 0.5f, 1.0f, 1.0f, 0.0f, 1.015625f},
        {Ease::InBack, 0.5f, 1.0f, 3.0f, 0.0f, -0.25f},
    };
    for (const Shaped& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.time, c.duration, c.parameter, c.period), c.expected, 1e-5f);
    }
}

} // namespace
