#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using engine::FramePacer;
using Change = engine::Graphics::FrameChange;

// A still window at 30 frames a second on a manual clock; a frame takes no time, and a wait runs the clock to its end
// or, when an event may end it, to the event. One event comes at 2.05 s, while the window rests (frames every 0.2 s).
TEST(FramePacerTest, AnEventEndsARestAndTheFramesAfterItComeAtTheFullRateAtOnce) {
    constexpr double kEventAt = 2.05;
    engine::ManualClock clock;
    bool eventCame = false;
    bool eventUnseen = false;
    FramePacer pacer(clock, [&](double seconds, bool wakeOnEvent) {
        const double end = clock.Now() + seconds;
        if (!eventCame && kEventAt <= end) {
            eventCame = eventUnseen = true;
            if (wakeOnEvent) {
                clock.Set(kEventAt);
                return true;
            }
        }
        clock.Set(end);
        return false;
    });
    std::vector<double> frames;
    while (clock.Now() < 3.0) {
        frames.push_back(clock.Now());
        pacer.AfterFrame(std::exchange(eventUnseen, false), Change::None, 30);
    }

    const auto answer = std::find(frames.begin(), frames.end(), kEventAt);
    ASSERT_NE(answer, frames.end()) << "the frame that answers the event comes as it comes";
    const auto i = static_cast<std::size_t>(std::distance(frames.begin(), answer));
    ASSERT_GE(i, 2u);
    ASSERT_NEAR(frames[i - 1] - frames[i - 2], 0.2, 1e-9) << "the window rested before the event";
    ASSERT_GE(frames.size(), i + 6);
    for (std::size_t k = i; k < i + 5; ++k)
        EXPECT_NEAR(frames[k + 1] - frames[k], 1.0 / 30, 1e-9) << "frame " << k + 1 - i << " after the event";
}

} // namespace
