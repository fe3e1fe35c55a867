/*
 * Tests calendar arithmetic, formatting, parsing, conversion between local time and UTC, the
 * 64-bit binary form, and TimeSpan. A DateTime is a tick count plus a kind, and the kind decides
 * whether a conversion applies the zone's offset. Tests that depend on the zone use a fixture that
 * pins it for their duration; the others give the same results in any zone. Many expectations go
 * through ToString, so a fault in the patterns would show up in the arithmetic tests too.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/TextFormat.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Pins the process time zone to Central European time with its daylight-saving rule, and restores it.
class CentralEuropeanZone : public ::testing::Test {
private:
    testsupport::ScopedTimeZone timeZone_;
};

TEST(DateTime, CalendarFieldsAndTicks) {
    const DateTime d(2024, 2, 29, 13, 5, 9, 250);
    EXPECT_EQ(d.Year(), 2024);
    EXPECT_EQ(d.Month(), 2);
    EXPECT_EQ(d.Day(), 29);
    EXPECT_EQ(d.Hour(), 13);
    EXPECT_EQ(d.Minute(), 5);
    EXPECT_EQ(d.Second(), 9);
    EXPECT_EQ(d.Millisecond(), 250);
    EXPECT_EQ(d.DayOfWeek(), engine::DayOfWeek::Thursday);
    // 31 days of January plus 29 of February; the count starts at 1.
    EXPECT_EQ(d.DayOfYear(), 60);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    // A tick is 100 ns, so a millisecond has 10,000. Adding 9,999 to the last millisecond of the
    // year 9999 reaches the last tick that can be represented.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), engine::DayOfWeek::Monday);
    // Create reports an impossible date with an empty result instead of moving it to 1 March.
    EXPECT_FALSE(DateTime::Create(2023, 2, 29));
}

TEST(DateTime, DaysInMonthAndMonthArithmetic) {
    // 1900 is divisible by 100 but not by 400, so it is no leap year, while 2000 is. Month 13
    // gives 0 days rather than a failure.
    struct Case {
        int year, month, days;
    } const months[] = {{2023, 2, 28}, {2024, 2, 29},  {1900, 2, 28}, {2000, 2, 29},
                        {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 0}};
    for (const Case& c : months)
        EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;

    // The day is kept where the target month has it and otherwise lowered to that month's last
    // day: 31 January plus one month is 29 February in 2024 and 28 February in 2023. Going back 13
    // months from January 2024 lands in December 2022.
    struct Add {
        DateTime from;
        int months;
        const char* expected;
    } const adds[] = {
        {DateTime(2024, 1, 31), 1, "2024/02/29"},   {DateTime(2023, 1, 31), 1, "2023/02/28"},
        {DateTime(2024, 3, 31), -1, "2024/02/29"},  {DateTime(2024, 12, 15), 1, "2025/01/15"},
        {DateTime(2024, 1, 15), -13, "2022/12/15"}, {DateTime(2024, 5, 31), 12, "2025/05/31"},
    };
    for (const Add& a : adds)
        EXPECT_EQ(a.from.AddMonths(a.months).ToString("yyyy/MM/dd"), a.expected) << a.months;
    // The fraction counts: 1.5 days are 36 hours, so 23:00 on 28 February passes through the leap
    // day and ends at 11:00 on 1 March.
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 0, 0).AddDays(1.5).ToString("yyyy/MM/dd HH:mm:ss"), "2024/03/01 11:00:00");
    EXPECT_EQ((DateTime(2024, 3, 2, 12, 0, 0) - DateTime(2024, 3, 1)).TotalHours(), 36.0);
}

TEST(DateTime, PatternsAndNames) {
    // Digits and letters with no meaning in a pattern, such as 00:00:00 or T, are copied. A lone s
    // is the sortable pattern, not the seconds, and quotes or a backslash turn pattern letters
    // into plain text.
    const DateTime d(2026, 3, 1, 9, 30, 5, 120);
    struct Case {
        const char* format;
        const char* expected;
    } const cases[] = {
        {"yyyy/MM/dd", "2026/03/01"},
        {"yyyy/MM/dd HH:mm:ss", "2026/03/01 09:30:05"},
        {"yyyy/MM/dd 00:00:00", "2026/03/01 00:00:00"},
        {"yyyy-MM-ddTHH:mm:ss", "2026-03-01T09:30:05"},
        {"s", "2026-03-01T09:30:05"},
        {"MMMM MMM dddd ddd", "March Mar Sunday Sun"},
        {"d/M/yy h:mm tt", "1/3/26 9:30 AM"},
        {"HH:mm:ss.fff", "09:30:05.120"},
        {"'yyyy' \\d", "yyyy d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
    // The Z is literal text after the item; the s pattern writes no zone mark even for a UTC
    // value.
    EXPECT_EQ(engine::TextFormat::Format("{0:s}Z", DateTime(2026, 3, 1, 9, 30, 0, DateTimeKind::Utc)),
              "2026-03-01T09:30:00Z");
    // Months count from 1, days of the week from 0 for Sunday.
    EXPECT_EQ(engine::Culture::MonthName(12), "December");
    EXPECT_EQ(engine::Culture::DayName(6), "Saturday");
}

TEST(DateTime, ParsesWhatItWrites) {
    // Blanks at the ends and one-digit fields are accepted, and a T may replace the space. A Z
    // sets the kind to Utc without shifting the ticks, and .5 is read as 500 ms. Fields out of
    // range are refused, not carried over, and so are mixed separators.
    struct Case {
        const char* text;
        std::optional<std::int64_t> ticks;
        DateTimeKind kind;
    } const cases[] = {
        {"2026/03/01", DateTime(2026, 3, 1).Ticks(), DateTimeKind::Unspecified},
        {"2026/03/01 09:30:05", DateTime(2026, 3, 1, 9, 30, 5).Ticks(), DateTimeKind::Unspecified},
        {" 2026-3-1T9:05 ", DateTime(2026, 3, 1, 9, 5, 0).Ticks(), DateTimeKind::Unspecified},
        {"2026-03-01T09:30:00Z", DateTime(2026, 3, 1, 9, 30, 0).Ticks(), DateTimeKind::Utc},
        {"2026-03-01T09:30:00.5Z", DateTime(2026, 3, 1, 9, 30, 0, 500).Ticks(), DateTimeKind::Utc},
        {"2026/02/30", std::nullopt, DateTimeKind::Unspecified},
        {"2026/03/01 25:00:00", std::nullopt, DateTimeKind::Unspecified},
        {"2026/03-01", std::nullopt, DateTimeKind::Unspecified},
        {"yesterday", std::nullopt, DateTimeKind::Unspecified},
        {"", std::nullopt, DateTimeKind::Unspecified},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::TryParse(c.text);
        // Fatal, because the values are dereferenced below only when both are known to be present
        // or absent together.
        ASSERT_EQ(parsed.has_value(), c.ticks.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->Ticks(), *c.ticks) << c.text;
            EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
        }
    }
}

TEST_F(CentralEuropeanZone, LocalAndUtcAcrossDaylightSavingChanges) {
    // 2024: summer time from 31 March 02:00 CET to 27 October 03:00 CEST.
    struct Case {
        // The skipped 02:30 takes the winter offset and becomes 01:30 UTC, which is later than the
        // 01:00 UTC of local 03:00. The order of local times is therefore not kept across the
        // spring gap.
        DateTime local;
        const char* utc;
    } const cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local), "2024-01-15T11:00:00"},
        {DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local), "2024-07-15T10:00:00"},
        {DateTime(2024, 3, 31, 1, 59, 59, DateTimeKind::Local), "2024-03-31T00:59:59"},
        {DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local), "2024-03-31T01:30:00"}, // skipped: standard offset
        {DateTime(2024, 3, 31, 3, 0, 0, DateTimeKind::Local), "2024-03-31T01:00:00"},
        {DateTime(2024, 10, 27, 1, 59, 0, DateTimeKind::Local), "2024-10-26T23:59:00"},
        {DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local), "2024-10-27T01:30:00"}, // repeated: standard
        {DateTime(2024, 10, 27, 3, 0, 0, DateTimeKind::Local), "2024-10-27T02:00:00"},
    };
    for (const Case& c : cases) {
        const DateTime utc = c.local.ToUniversalTime();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(utc.ToString("s"), c.utc) << c.local.ToString("s");
    }
    // Two UTC hours of the autumn night both read 02:30 locally; a local time carries no offset of its own.
    const DateTime night(2024, 10, 27, 0, 30, 0, DateTimeKind::Utc);
    // 00:30 UTC at +02:00 and 01:30 UTC at +01:00 both read 02:30; an hour earlier, 23:30 UTC is
    // 01:30 in summer time.
    EXPECT_EQ(night.ToLocalTime().ToString("HH:mm"), "02:30");
    EXPECT_EQ(night.AddHours(1).ToLocalTime().ToString("HH:mm zzz"), "02:30 +01:00");
    EXPECT_EQ(night.AddHours(-1).ToLocalTime().ToString("HH:mm zzz"), "01:30 +02:00");
    // A whole spring day is 23 hours long.
    const DateTime midnight(2024, 3, 31, 0, 0, 0, DateTimeKind::Local);
    // AddDays moves the clock reading by 24 hours without asking the zone. The two midnights are
    // 23:00 UTC on 30 March and 22:00 UTC on 31 March, 23 hours apart.
    EXPECT_EQ((midnight.AddDays(1).ToUniversalTime() - midnight.ToUniversalTime()).TotalHours(), 23.0);
}

TEST_F(CentralEuropeanZone, BinaryFormKeepsKindAndInstant) {
    const DateTime local(2024, 7, 1, 12, 0, 0, DateTimeKind::Local);
    const std::int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0); // the local-kind bit is the sign bit
    // The mask removes the top two bits, which hold the kind. What remains for a local value is
    // its UTC ticks, here 10:00 for 12:00 summer time, so reading it back applies the local offset
    // again.
    EXPECT_EQ(binary & 0x3FFFFFFFFFFFFFFFLL, DateTime(2024, 7, 1, 10, 0, 0).Ticks());
    const DateTime back = DateTime::FromBinary(binary);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Ticks(), local.Ticks());

    const DateTime utc(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    // The largest tick count is below 2^62, so the flag bit never overlaps the ticks.
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (1LL << 62));
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    const DateTime plain(2024, 7, 1);
    // A value of no stated kind sets neither flag, so its binary form equals its ticks.
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
}

TEST(TimeSpan, ComponentsAndText) {
    // Four arguments are days, hours, minutes and seconds; three are hours, minutes and seconds.
    const TimeSpan t = TimeSpan(1, 2, 3, 4) + TimeSpan::FromMilliseconds(500);
    EXPECT_EQ(t.Days(), 1);
    EXPECT_EQ(t.Hours(), 2);
    EXPECT_EQ(t.Minutes(), 3);
    EXPECT_EQ(t.Seconds(), 4);
    // The fraction has seven digits, one per 100 ns tick, and is left out when it is zero, as are
    // the days.
    EXPECT_EQ(t.ToString(), "1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan(0, 0, 5).ToString(), "00:00:05");
    EXPECT_EQ((-TimeSpan(1, 30, 0)).ToString(), "-01:30:00");
    // Each component carries the sign of the whole span, so minus an hour and a half has -30
    // minutes, not 30.
    EXPECT_EQ((-TimeSpan(1, 30, 0)).Minutes(), -30);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
}

} // namespace
