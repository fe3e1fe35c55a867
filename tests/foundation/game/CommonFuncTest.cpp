/*
 * Drives CommonFunc with a hand-set wall clock to check its current date, the weekend sale and its
 * countdown, and a few fixed answers. CommonFunc keeps its date and board size in static state, so
 * it is reset around each test, and the clock is put back afterwards.
 */
#include "foundation/game/CommonFunc.h"

#include "engine/text/WallClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::DateTime;
using engine::DateTimeKind;

DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Local);
}

class CommonFuncTest : public ::testing::Test {
protected:
    void SetUp() override { CommonFunc::Reset(); }
    void TearDown() override {
        CommonFunc::Reset();
        engine::WallClock::Reset();
    }
};

TEST_F(CommonFuncTest, TodayFollowsMidnightButNeverMovesBackwards) {
    engine::ManualWallClock& clock = engine::WallClock::UseManual(Local(2025, 1, 31, 23, 59, 0));
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 1, 31));
    // Two minutes after 23:59 is 00:01 on the next day, which also crosses the end of the month.
    clock.Advance(engine::TimeSpan(0, 2, 0));
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 1));

    clock.Set(Local(2025, 1, 31, 12, 0, 0)); // the device clock set back a day
    // The latest date seen is kept, so an earlier clock reading does not bring the old day back.
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 1));
    clock.Set(Local(2025, 2, 2, 0, 0, 1)); // and passing the kept date again
    EXPECT_EQ(CommonFunc::Today(), DateTime(2025, 2, 2));
    EXPECT_EQ(CommonFunc::Today().TimeOfDay(), engine::TimeSpan());
}

TEST_F(CommonFuncTest, WeekendSaleByWeekdayAndHour) {
    // 2025-03-03 is a Monday.
    struct Case {
        DateTime now;
        bool on;
        const char* remain;
    };
    // The countdown runs to the next Monday midnight whether or not the sale is on, and its hours
    // are not split into days. Tuesday 12:30:15 leaves 11:29:45 of that day plus five days of 24
    // hours, which is 131:29:45.
    const Case cases[] = {
        {Local(2025, 3, 3, 0, 0, 0), false, "168:00:00"},    // Monday midnight: a whole week to the next one
        {Local(2025, 3, 4, 12, 30, 15), false, "131:29:45"}, // Tuesday
        {Local(2025, 3, 6, 23, 59, 59), false, "72:00:01"},  // Thursday
        {Local(2025, 3, 7, 16, 59, 59), false, "55:00:01"},  // Friday before five
        {Local(2025, 3, 7, 17, 0, 0), true, "55:00:00"},     // Friday from five
        {Local(2025, 3, 8, 0, 0, 0), true, "48:00:00"},      // Saturday
        {Local(2025, 3, 9, 23, 59, 59), true, "00:00:01"},   // Sunday's last second
    };
    engine::ManualWallClock& clock = engine::WallClock::UseManual();
    for (const Case& c : cases) {
        clock.Set(c.now);
        EXPECT_EQ(CommonFunc::IsWeekendSaleOn(), c.on) << c.now.ToString("yyyy/MM/dd HH:mm:ss");
        EXPECT_EQ(CommonFunc::GetWeekendSaleRemainTime(), std::string(c.remain)) << c.now.ToString("s");
    }
}

TEST_F(CommonFuncTest, FixedAnswersAndBoardSize) {
    EXPECT_TRUE(CommonFunc::HasNextReward());
    EXPECT_FALSE(CommonFunc::IsSevenDayRewardExpired());
    // After a reset the size is -1 until one is set.
    EXPECT_EQ(CommonFunc::CurrentBoardSize(), -1);
    CommonFunc::SetCurrentBoardSize(3);
    EXPECT_EQ(CommonFunc::CurrentBoardSize(), 3);
}

} // namespace
