/*
 * Tests the static clock behind the current time, first driven by hand and then as the system
 * clock. The zone is pinned so that local readings are predictable, and the clock is reset after
 * each test because it is shared by the process.
 */
#include "engine/text/WallClock.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using engine::WallClock;

class WallClockTest : public ::testing::Test {
protected:
    void TearDown() override { WallClock::Reset(); }

private:
    testsupport::ScopedTimeZone timeZone_;
};

TEST_F(WallClockTest, ManualClockDrivesNowTodayAndTickCount) {
    auto& clock = WallClock::UseManual(DateTime(2024, 3, 30, 23, 30, 0, DateTimeKind::Utc));
    EXPECT_EQ(WallClock::UtcNow().ToString("s"), "2024-03-30T23:30:00");
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(WallClock::Now().ToString("s"), "2024-03-31T00:30:00");
    // Today is the local midnight; in UTC it is still 30 March.
    EXPECT_EQ(WallClock::Today().ToString("s"), "2024-03-31T00:00:00");
    EXPECT_EQ(WallClock::TickCount(), 0);

    clock.Advance(TimeSpan::FromHours(2)); // across the spring change
    // 23:30 UTC plus two hours is 01:30 UTC, past the change at 01:00, so the offset is now +02:00
    // and the local reading moves by three hours.
    EXPECT_EQ(WallClock::Now().ToString("s"), "2024-03-31T03:30:00");
    EXPECT_EQ(DateTime::Now().ToString("s"), "2024-03-31T03:30:00");
    EXPECT_EQ(WallClock::TickCount(), 2 * 3600 * 1000);

    clock.Set(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Local)); // the time moves back; ticks do not
    EXPECT_EQ(WallClock::UtcNow().ToString("s"), "2024-01-01T11:00:00");
    EXPECT_EQ(WallClock::TickCount(), 2 * 3600 * 1000);
}

TEST_F(WallClockTest, SystemClockIsTheDefault) {
    const DateTime now = WallClock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GT(now.Year(), 2000);
    EXPECT_GE(WallClock::TickCount(), 0);
}

} // namespace
