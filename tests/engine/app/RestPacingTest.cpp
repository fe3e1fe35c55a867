/*
 * Plays hand-written timelines into the pacing that decides when a still window may slow down,
 * with no clock or window behind it. Each timeline starts from a new pacing and asks after every
 * frame whether it rests. A second test checks the interval for a requested frame rate, before any
 * frame and at rest.
 */
#include "engine/app/RestPacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RestPacing;
using Change = engine::Graphics::FrameChange;

// Frames one after another; each says when it ran, what came before it and whether the pacing rests after it.
struct Step {
    double at;
    bool event;
    Change change;
    bool resting;
};

// The pacing carries its state from step to step, so a step only makes sense after the ones above
// it.
void Walk(const char* what, const std::vector<Step>& steps) {
    SCOPED_TRACE(what);
    RestPacing pacing;
    for (const Step& step : steps) {
        pacing.Frame(step.at, step.event, step.change);
        EXPECT_EQ(pacing.resting(), step.resting) << "at " << step.at;
    }
}

TEST(RestPacingTest, RestsOnlyAfterAQuietSecondAndAStillTenthAndWakesAtOnce) {
    const Change none = Change::None;
    const Change decorative = Change::Decorative;
    const Change picture = Change::Picture;
    Walk("a still screen rests a second after the start",
         {{0.0, false, picture, false}, {0.5, false, none, false}, {0.99, false, none, false},
          {1.0, false, none, true}, {5.0, false, none, true}});
    Walk("decorative motion alone does not keep it awake",
         {{0.0, false, none, false}, {0.6, false, decorative, false}, {1.2, false, decorative, true},
          {1.3, false, decorative, true}});
    // The change at 2.1 still holds at 2.15 and has run out at 2.2.
    Walk("a change of the picture wakes it for a tenth of a second",
         {{0.0, false, none, false}, {2.0, false, none, true}, {2.1, false, picture, false},
          {2.15, false, none, false}, {2.2, false, none, true}});
    // No gap between changes here exceeds 0.18 s, and the quiet frame at 1.18 comes just 0.09 s
    // after a change.
    Walk("motion of ten frames a second or more never lets it rest",
         {{0.0, false, none, false}, {1.0, false, picture, false}, {1.09, false, picture, false},
          {1.18, false, none, false}, {1.27, false, picture, false}});
    Walk("an event wakes it for a second",
         {{0.0, false, none, false}, {2.0, false, none, true}, {2.05, true, none, false},
          {2.9, false, none, false}, {3.05, false, none, true}});
}

TEST(RestPacingTest, TheRestRateNeverSpeedsAFrameRateUp) {
    RestPacing pacing;
    EXPECT_DOUBLE_EQ(pacing.Interval(30), 1.0 / 30);
    pacing.Frame(0.0, false, Change::None);
    pacing.Frame(1.5, false, Change::None);
    ASSERT_TRUE(pacing.resting());
    EXPECT_DOUBLE_EQ(pacing.Interval(30), 1.0 / RestPacing::kRestFrameRate);
    EXPECT_DOUBLE_EQ(pacing.Interval(60), 1.0 / RestPacing::kRestFrameRate);
    // At rest a rate of 5 keeps its own 0.2 s.
    EXPECT_DOUBLE_EQ(pacing.Interval(5), 1.0 / 5);
}

} // namespace
