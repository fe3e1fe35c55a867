#pragma once
// A date and time: a count of ticks of 100 ns since 0001-01-01 00:00:00 in the proleptic Gregorian calendar (its
// leap-year rule carried back before 1582), with a kind that says how the count is read: Utc is a time in UTC,
// Local a wall time in the time zone of the process (TZ, through localtime_r and mktime, with daylight saving),
// and Unspecified a wall time with no zone said (ToUniversalTime takes it as local, ToLocalTime as UTC).
// Arithmetic keeps the kind; comparisons look at the ticks only, whatever the kinds (12:00 Utc equals 12:00 Local).
//
// Local/UTC conversion: a local time inside the hour skipped at the spring change, or inside the hour repeated at
// the autumn change, is taken at the zone's standard offset (for CET, 02:30 on the spring day is 01:30 UTC).
// Results outside 0001-01-01 .. 9999-12-31 are clamped to that range.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;     // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    // 0001-01-01 00:00:00, unspecified (the minimum value).
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), kind_(kind) {}
    // From calendar fields; fields out of range give the minimum value and an error in the log.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
        : DateTime(year, month, day, hour, minute, second, 0, kind) {}

    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                          int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }

    // The wall clock (WallClock's source).
    static DateTime Now();    // local
    static DateTime UtcNow(); // UTC
    static DateTime Today();  // local midnight of Now()

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const {
        return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::kTicksPerDay + 1) % 7);
    }
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    // Calendar months; the day is clamped to the end of the target month (Jan 31 + 1 month = Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    // Local -> UTC for Local and Unspecified (taken as local); Utc unchanged.
    DateTime ToUniversalTime() const;
    // UTC -> local for Utc and Unspecified (taken as UTC); Local unchanged.
    DateTime ToLocalTime() const;

    // The 64-bit binary form: ticks in the low 62 bits; Utc sets bit 62; Local stores the UTC instant with
    // bit 63 set (so it reads back in the zone of the reader).
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);

    // The text of a pattern in the fixed culture (Culture.h). A one-character pattern is a standard one, short for
    // a custom pattern (the empty pattern is G; any other character is logged as an error and gives G):
    //   d     M/d/yyyy                      D     dddd, MMMM d, yyyy
    //   f     dddd, MMMM d, yyyy h:mm tt    F     dddd, MMMM d, yyyy h:mm:ss tt
    //   g     M/d/yyyy h:mm tt              G     M/d/yyyy h:mm:ss tt
    //   t     h:mm tt                       T     h:mm:ss tt
    //   m, M  MMMM d                        y, Y  MMMM yyyy
    //   s     yyyy-MM-ddTHH:mm:ss           u     yyyy-MM-dd HH:mm:ssZ (the ticks as they stand, with a Z)
    //   o, O  yyyy-MM-ddTHH:mm:ss.fffffffK
    // Longer patterns are custom, read by runs of one letter; a doubled letter pads its number to 2 digits:
    //   y the year of the century, yy the same in 2 digits, yyy and longer the year padded to the run's length;
    //   M, MM the month's number, MMM its abbreviated name, MMMM its name; d, dd the day of the month, ddd the
    //   weekday's abbreviated name, dddd its name; H, HH the hour 0-23; h, hh the hour 1-12; m, mm the minute;
    //   s, ss the second; f to fffffff the first 1 to 7 digits of the fraction of a second, F to FFFFFFF the same
    //   without trailing zeros (and without a "." just before them when none is left); t the first letter of AM
    //   or PM, tt the whole; K "Z" for Utc, the local offset "+hh:mm" for Local, nothing for Unspecified; z, zz,
    //   zzz the local offset as +h, +hh, +hh:mm (zero for Utc).
    // ":" and "/" give the culture's time and date separators, '...' and "..." literal text, "\" the next
    // character as it stands; "%" makes a lone letter custom ("%d" is the day alone); any other character is
    // written as it stands.
    std::string ToString(std::string_view format = {}) const;

    // Reads "yyyy/MM/dd", "yyyy-MM-dd", either followed by " " or "T" and "HH:mm" or "HH:mm:ss" (optionally with
    // up to seven fraction digits), optionally "Z"; one-digit month, day and time fields are accepted, white space
    // around is ignored. A trailing "Z" gives a Utc value, anything else Unspecified. nullopt when unreadable.
    static std::optional<DateTime> TryParse(std::string_view text);

    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Calendar helpers: days since 0001-01-01 for a valid date, and back.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

    // Offset of local time from UTC at a UTC instant (ticks), in ticks.
    static std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks);
    // UTC ticks of a local wall time (ticks), with the rule for skipped and repeated hours above.
    static std::int64_t LocalToUtcTicks(std::int64_t localTicks);

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace engine
