/*
 * Checks that a haptic pattern is recorded, with its kind and the wall-clock time, between
 * Initialize and Release, and is otherwise refused with a warning. A hand-moved clock makes the
 * times exact, and a log subscriber collects the warnings.
 */
#include "engine/services/Haptics.h"

#include "engine/log/Log.h"
#include "engine/text/WallClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::HapticKind;
using engine::Haptics;

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::Reset();
        engine::Log::SetEchoToStderr(false);
        // The subscriber writes into this fixture, so TearDown resets the log while the fixture
        // still exists.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        Haptics::Reset();
        engine::WallClock::Reset();
        engine::Log::Reset();
    }
    std::vector<std::string> warnings;
};

TEST_F(HapticsTest, RecordsEachKindWithItsTimeOnlyWhileSetUp) {
    engine::ManualWallClock& clock =
        engine::WallClock::UseManual(engine::DateTime(2025, 5, 1, 8, 0, 0, engine::DateTimeKind::Local));
    EXPECT_FALSE(Haptics::Play(HapticKind::Success));
    EXPECT_EQ(warnings, std::vector<std::string>{"Haptics: not initialised; Success not played"});

    Haptics::Initialize();
    for (int k = 0; k <= 6; ++k) {
        EXPECT_TRUE(Haptics::Play(static_cast<HapticKind>(k)));
        clock.Advance(engine::TimeSpan(0, 0, 1));
    }
    // One past the last kind, HeavyImpact at 6: refused even while set up, and not recorded, as
    // the count of 7 below shows.
    EXPECT_FALSE(Haptics::Play(static_cast<HapticKind>(7)));
    Haptics::Release();
    EXPECT_FALSE(Haptics::Play(HapticKind::HeavyImpact));

    const std::vector<Haptics::Played>& played = Haptics::PlayedPatterns();
    ASSERT_EQ(played.size(), 7u);
    const char* names[] = {"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact"};
    for (int k = 0; k <= 6; ++k) {
        EXPECT_EQ(played[k].kind, static_cast<HapticKind>(k));
        EXPECT_EQ(engine::HapticKindName(played[k].kind), names[k]);
        // The clock moves one second after each play, so kind 0 has 8:00:00 and kind 6 has
        // 8:00:06.
        EXPECT_EQ(played[k].time, engine::DateTime(2025, 5, 1, 8, 0, k));
    }
    // One for each refused play: before Initialize, for the value 7, and after Release.
    EXPECT_EQ(warnings.size(), 3u);
}

} // namespace
