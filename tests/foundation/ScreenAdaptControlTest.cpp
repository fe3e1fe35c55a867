/*
 * Checks how the bands cut off a phone screen become fractions of its height, and how long that
 * result lasts. A test sets a screen and the switches first and then reads `AdaptOffset()`,
 * because the first read computes the value, logs it and keeps it until `Reset()`. Test mode
 * replaces the measured bands with fixed fractions and logs nothing.
 */
#include "foundation/ScreenAdaptControl.h"

#include "ScreenFixture.h"

#include <string>

using engine::LogLevel;

namespace {

using ScreenAdaptControlTest = foundationtest::ScreenTest;

TEST_F(ScreenAdaptControlTest, FractionsComeFromTheSafeAreaOrTheTestMode) {
    struct Case {
        const char* what;
        int width, height, top, bottom;
        bool testMode;
        AdaptOffset expected;
        std::string logged; // "" when nothing is logged
    };
    // A fraction is the band divided by the screen height: 90 / 2340 = 0.03846154, and 54 / 1080 =
    // 0.05 in landscape. Left and right stay 0 because `SetPhone` takes a top and a bottom band
    // only.
    const Case cases[] = {
        {"desktop: safe all over", 720, 1280, 0, 0, false, {0, 0, 0, 0}, "AdaptOffset top:0 bottom:0 left:0 right:0"},
        {"notch at the top only",
         1080,
         2340,
         90,
         0,
         false,
         {90.0f / 2340, 0, 0, 0},
         "AdaptOffset top:0.03846154 bottom:0 left:0 right:0"},
        {"notch and home bar",
         1125,
         2436,
         132,
         102,
         false,
         {132.0f / 2436, 102.0f / 2436, 0, 0},
         "AdaptOffset top:0.054187194 bottom:0.04187192 left:0 right:0"},
        {"landscape bands", 2340, 1080, 0, 54, false, {0, 0.05f, 0, 0}, "AdaptOffset top:0 bottom:0.05 left:0 right:0"},
        {"test mode wins over the bands", 1080, 2340, 90, 0, true, {0.04f, 0.04f, 0.04f, 0.04f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is kept between reads, so without this reset the later cases would get the
        // zeros of the first one.
        ScreenAdaptControl::Reset();
        lines.clear();
        SetPhone(c.width, c.height, c.top, c.bottom);
        AppConfig::SetIsTestScreenAdapt(c.testMode);

        const AdaptOffset got = ScreenAdaptControl::AdaptOffset();
        EXPECT_FLOAT_EQ(got.top, c.expected.top);
        EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
        EXPECT_FLOAT_EQ(got.left, c.expected.left);
        EXPECT_FLOAT_EQ(got.right, c.expected.right);
        if (c.logged.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], Line(LogLevel::Info, c.logged));
        }
    }
}

TEST_F(ScreenAdaptControlTest, ComputedOnceAndKeptForTheRun) {
    SetPhone(1080, 2340, 90, 0);
    const AdaptOffset first = ScreenAdaptControl::AdaptOffset();
    // Both changes would show if the value were computed again: the new screen gives a top of 0
    // and test mode 0.04, but it must stay 90 / 2340.
    SetPhone(1080, 1920);
    AppConfig::SetIsTestScreenAdapt(true);
    const AdaptOffset later = ScreenAdaptControl::AdaptOffset();
    EXPECT_FLOAT_EQ(later.top, first.top);
    EXPECT_FLOAT_EQ(later.bottom, 0.0f);
    EXPECT_EQ(lines.size(), 1u) << "only the first read logs";
}

TEST_F(ScreenAdaptControlTest, TheLogLineFollowsTheDebugSwitch) {
    // Has to be switched off before the first read, since that is when the line is written. The
    // fraction is still computed.
    ZendaDebuger::Debuger::m_EnableLog = false;
    SetPhone(1080, 2340, 90, 0);
    EXPECT_GT(ScreenAdaptControl::AdaptOffset().top, 0.0f);
    EXPECT_TRUE(lines.empty());
}

} // namespace
