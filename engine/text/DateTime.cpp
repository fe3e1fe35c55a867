/*
 * Turns tick counts into calendar fields, local or UTC times, a 64-bit stored form and text, and
 * back again. Date arithmetic goes through one pair of functions, DaysFromCivil and CivilFromDays,
 * with the time of day as the remainder of a division by kTicksPerDay. Create holds the range
 * checks on which both the field constructor and TryParse rely. Zone conversion asks the C library
 * on each call and caches nothing, so the stored form and the offset texts of a local time depend
 * on the zone in force at that moment.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/text/Culture.h"
#include "engine/text/WallClock.h"

namespace engine {

namespace {

constexpr std::int64_t kDaysTo1970 = 719162; // days from 0001-01-01 to 1970-01-01
// Two to the 62nd, one more than kTicksMask. ToBinary adds it to a negative UTC count and
// FromBinary takes it off again, so both must use the same value.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr std::uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;

// Rounds down instead of toward zero, for counts that can be negative: FloorDiv(-1, 10) is 0 - 1 =
// -1, where plain division gives 0. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last, where it shifts no month.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // The leap-year pattern repeats every 400 years, which is 146097 days. Subtracting 399 first
    // makes the division round down for a negative year.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months count from March as 0, and the integer division yields the days before each: April
    // gives (153 * 1 + 2) / 5 = 31, May (153 * 2 + 2) / 5 = 61.
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constants differ by 306, the days from 1 March to 1 January, which moves day 0 to
    // 0001-01-01: there y is 0 and doe is 306, so the result is 306 - 719468 + 719162 = 0.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

// Undoes DaysFromCivil step by step, so the constants of the two functions must change together.
void DateTime::CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - kDaysTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For doe 1460, the leap day that ends year 3
    // of the era, (1460 - 1) / 365 is 3; without the correction it would be 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The inverse of the month formula: day 31 of the March-based year gives (155 + 2) / 153 = 1,
    // April, and the next line then gives day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
    // The month is tested before DaysInMonth is asked, and the day limit follows the year, so 29
    // February passes in 2024 and fails in 2023.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay +
                               hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                               second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
    if (const auto made = Create(year, month, day, hour, minute, second, millisecond, kind)) {
        *this = *made;
    } else {
        // snprintf cuts the message to the buffer if extreme field values make it longer. ticks_
        // keeps its default of 0, and the requested kind is still stored.
        char buf[96];
        std::snprintf(buf, sizeof buf, "DateTime fields out of range: %d-%d-%d %d:%d:%d.%d", year, month, day, hour,
                      minute, second, millisecond);
        Log::Error(buf);
        kind_ = kind;
    }
}

DateTime DateTime::Now() {
    return WallClock::Now();
}
DateTime DateTime::UtcNow() {
    return WallClock::UtcNow();
}
DateTime DateTime::Today() {
    return WallClock::Now().Date();
}

// The tick constructor clamps to 0 .. kMaxTicks, so the count is not negative and plain division
// finds the day. Month, Day and DayOfYear rest on the same rule.
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks_ / TimeSpan::kTicksPerDay;
    // 1 January gives 0 + 1 = 1, and 1 February 31 + 1 = 32.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left instead of adding first, since the sum itself could overflow.
    // A result past either end stops at that end.
    if (ticks > 0 && ticks_ > kMaxTicks - ticks)
        return DateTime(kMaxTicks, kind_);
    if (ticks < 0 && ticks_ < -ticks)
        return DateTime(0, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
    // Counts months from year 0 in 64 bits, so a large argument cannot overflow. 2024-01-31 plus
    // one month is 2024 * 12 + 0 + 1 = 24289, which splits into year 2024 and remainder 1,
    // February, and the day becomes min(31, 29) = 29.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    // Rounding down keeps the remainder in 0..11 even for a negative total, so nm below stays in
    // 1..12.
    const std::int64_t ny = FloorDiv(total, 12);
    if (ny < 1)
        return DateTime(0, kind_);
    if (ny > 9999)
        return DateTime(kMaxTicks, kind_);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    const int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    return DateTime(
        DaysFromCivil(static_cast<int>(ny), nm, nd) * TimeSpan::kTicksPerDay + ticks_ % TimeSpan::kTicksPerDay, kind_);
}

// localtime_r need not read TZ by itself, so tzset comes first to pick up a changed zone. If the
// conversion fails, the offset is taken as 0.
std::int64_t DateTime::LocalOffsetAtUtc(std::int64_t utcTicks) {
    ::tzset();
    // Before 1970 the difference is negative; rounding down keeps a part of a second in the second
    // it belongs to.
    const std::time_t t = static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, TimeSpan::kTicksPerSecond));
    std::tm tm{};
    if (!::localtime_r(&t, &tm))
        return 0;
    return static_cast<std::int64_t>(tm.tm_gmtoff) * TimeSpan::kTicksPerSecond;
}

std::int64_t DateTime::LocalToUtcTicks(std::int64_t localTicks) {
    ::tzset();
    const std::int64_t days = localTicks / TimeSpan::kTicksPerDay;
    // std::tm holds whole seconds, so the fraction is set aside here and added back to the result.
    const std::int64_t subSecond = localTicks % TimeSpan::kTicksPerSecond;
    int y, m, d;
    CivilFromDays(days, y, m, d);
    const DateTime local(localTicks);
    // Converts the wall time under one assumption about daylight saving and converts it back; the
    // assumption holds if the same fields return. For noon in July in CET, isDst 0 gives 11:00
    // UTC, which reads back as 13:00 and fails, while isDst 1 gives 10:00 UTC and succeeds.
    const auto attempt = [&](int isDst, std::time_t& out) {
        std::tm tm{};
        tm.tm_year = y - 1900;
        tm.tm_mon = m - 1;
        tm.tm_mday = d;
        tm.tm_hour = local.Hour();
        tm.tm_min = local.Minute();
        tm.tm_sec = local.Second();
        tm.tm_isdst = isDst;
        out = ::mktime(&tm);
        std::tm back{};
        if (!::localtime_r(&out, &back))
            return false;
        // Compares with the original fields, not with tm, because mktime normalizes the structure
        // it is given.
        return back.tm_year == y - 1900 && back.tm_mon == m - 1 && back.tm_mday == d && back.tm_hour == local.Hour() &&
               back.tm_min == local.Minute() && back.tm_sec == local.Second();
    };
    std::time_t standard = 0, daylight = 0;
    std::time_t chosen;
    if (attempt(0, standard))
        chosen = standard; // also the choice for a repeated hour
    else if (attempt(1, daylight))
        chosen = daylight;
    else
        chosen = standard; // a skipped hour: the standard offset
    return static_cast<std::int64_t>(chosen) * TimeSpan::kTicksPerSecond + kUnixEpochTicks + subSecond;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(Clamp(LocalToUtcTicks(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local)
        return *this;
    return DateTime(Clamp(ticks_ + LocalOffsetAtUtc(ticks_)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // A local time near year 1 east of Greenwich has a UTC count below 0. Adding kTicksCeiling
        // wraps it to the top of the 62-bit range, clear of the flag bits and far above kMaxTicks.
        std::int64_t ticks = LocalToUtcTicks(ticks_);
        if (ticks < 0)
            ticks += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kLocalMask);
    }
    // Here the kind is Unspecified (0) or Utc (1), so the shift sets bit 62 or nothing and leaves
    // bit 63 clear, which is how FromBinary tells the two forms apart.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | (static_cast<std::uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    if ((static_cast<std::uint64_t>(data) & kLocalMask) != 0) {
        std::int64_t ticks = data & kTicksMask;
        // Counts within a day of the ceiling are the wrapped negative ones from ToBinary; a day is
        // more than a zone offset can amount to.
        if (ticks > kTicksCeiling - TimeSpan::kTicksPerDay)
            ticks -= kTicksCeiling;
        return DateTime(Clamp(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local);
    }
    const auto kind = static_cast<DateTimeKind>((static_cast<std::uint64_t>(data) >> 62) & 3);
    return DateTime(data & kTicksMask, kind == DateTimeKind::Utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

namespace {

// The width is a minimum: 7 in width 2 gives "07", while 123 in width 2 stays "123".
void AppendPadded(std::string& out, long long value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, value);
    out += buf;
}

// An empty result means the letter is unknown, which ToString tests for. In the o, s and u
// patterns the separators are quoted, so they stay fixed even if the culture's separators change.
std::string_view StandardPattern(char c) {
    switch (c) {
    case 'd':
        return "M/d/yyyy";
    case 'D':
        return "dddd, MMMM d, yyyy";
    case 'f':
        return "dddd, MMMM d, yyyy h:mm tt";
    case 'F':
        return "dddd, MMMM d, yyyy h:mm:ss tt";
    case 'g':
        return "M/d/yyyy h:mm tt";
    case 'G':
        return "M/d/yyyy h:mm:ss tt";
    case 'm':
    case 'M':
        return "MMMM d";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "h:mm tt";
    case 'T':
        return "h:mm:ss tt";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
        return "MMMM yyyy";
    default:
        return {};
    }
}

void AppendOffset(std::string& out, std::int64_t offsetTicks, int width) {
    const std::int64_t minutesTotal = offsetTicks / TimeSpan::kTicksPerMinute;
    // The sign comes from the whole offset, not from the hours, so minus 30 minutes is written
    // "-00:30" although its hour part is 0.
    out.push_back(minutesTotal < 0 ? '-' : '+');
    const long long a = minutesTotal < 0 ? -minutesTotal : minutesTotal;
    if (width == 1) {
        AppendPadded(out, a / 60, 1);
    } else {
        AppendPadded(out, a / 60, 2);
        if (width >= 3) {
            out.push_back(':');
            AppendPadded(out, a % 60, 2);
        }
    }
}

} // namespace

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty())
        format = "G";
    if (format.size() == 1) {
        const std::string_view standard = StandardPattern(format[0]);
        if (standard.empty()) {
            Log::Error("Unknown date format: " + std::string(format));
            // The replacement is longer than one character, so this call does not come back here.
            return ToString(StandardPattern('G'));
        }
        format = standard;
    }
    int y, mo, d;
    CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, mo, d);
    std::string out;
    std::size_t i = 0;
    // Length of the run of c starting at i. It does not move i, so a case may call it more than
    // once.
    const auto runOf = [&](char c) {
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        return static_cast<int>(n);
    };
    // Wall time minus UTC: 12:00 that is 10:00 UTC gives +2 hours. Unspecified counts as local. It
    // is a lambda so that patterns without K or z skip the zone lookup.
    const auto localOffset = [&]() -> std::int64_t {
        if (kind_ == DateTimeKind::Utc)
            return 0;
        return ticks_ - LocalToUtcTicks(ticks_);
    };
    while (i < format.size()) {
        const char c = format[i];
        int n = 1;
        switch (c) {
        case 'y':
            n = runOf(c);
            if (n <= 2)
                AppendPadded(out, y % 100, n);
            else
                AppendPadded(out, y, n);
            break;
        case 'M':
            n = runOf(c);
            if (n <= 2)
                AppendPadded(out, mo, n);
            else
                out += n == 3 ? Culture::kAbbreviatedMonthNames[mo] : Culture::kMonthNames[mo];
            break;
        case 'd':
            n = runOf(c);
            if (n <= 2)
                AppendPadded(out, d, n);
            else
                out += n == 3 ? Culture::kAbbreviatedDayNames[static_cast<int>(DayOfWeek())]
                              : Culture::kDayNames[static_cast<int>(DayOfWeek())];
            break;
        case 'H':
            n = runOf(c);
            AppendPadded(out, Hour(), std::min(n, 2));
            break;
        case 'h':
            n = runOf(c);
            // Hours 0 and 12 are both written as 12, and 13 becomes 1.
            AppendPadded(out, Hour() % 12 == 0 ? 12 : Hour() % 12, std::min(n, 2));
            break;
        case 'm':
            n = runOf(c);
            AppendPadded(out, Minute(), std::min(n, 2));
            break;
        case 's':
            n = runOf(c);
            AppendPadded(out, Second(), std::min(n, 2));
            break;
        case 'f':
        case 'F': {
            n = std::min(runOf(c), 7);
            std::string digits;
            AppendPadded(digits, ticks_ % TimeSpan::kTicksPerSecond, 7);
            // Cuts the seven digits without rounding: 1239999 ticks under "fff" give "123".
            digits.resize(static_cast<std::size_t>(n));
            if (c == 'F') {
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back(); // "ss.FFF" with no fraction drops the point
            }
            out += digits;
            // Counts the whole run again, since n was capped at 7; otherwise the letters beyond
            // the seventh would be read as a new fraction.
            n = runOf(c);
            break;
        }
        case 't': {
            n = runOf(c);
            const std::string_view designator = Hour() < 12 ? Culture::kAm : Culture::kPm;
            out += n == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        case 'K':
            if (kind_ == DateTimeKind::Utc)
                out.push_back('Z');
            else if (kind_ == DateTimeKind::Local)
                AppendOffset(out, localOffset(), 3);
            break;
        case 'z':
            n = runOf(c);
            AppendOffset(out, localOffset(), std::min(n, 3));
            break;
        case ':':
            out += Culture::kTimeSeparator;
            break;
        case '/':
            out += Culture::kDateSeparator;
            break;
        case '\'':
        case '"': {
            const std::size_t close = format.find(c, i + 1);
            // Without a closing quote the rest of the pattern is literal text.
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            out += format.substr(i + 1, end - i - 1);
            n = static_cast<int>(end - i + (close == std::string_view::npos ? 0 : 1));
            break;
        }
        case '\\':
            if (i + 1 < format.size()) {
                out.push_back(format[i + 1]);
                n = 2;
            }
            break;
        case '%':
            break; // "%d": a single custom specifier
        default:
            out.push_back(c);
            break;
        }
        // n is at least 1 in each case, so the loop moves forward.
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    std::size_t i = 0;
    // Reads at most maxDigits digits and leaves further ones in place, so a third month digit
    // fails the separator test that follows. It checks the count, not the range.
    const auto number = [&](int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (i < text.size() && n < maxDigits && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + (text[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    };
    int year, month, day, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!number(4, 4, year) || i >= text.size() || (text[i] != '/' && text[i] != '-'))
        return std::nullopt;
    // The second separator must equal the first: "2024/01-02" is refused.
    const char separator = text[i++];
    if (!number(1, 2, month) || i >= text.size() || text[i] != separator)
        return std::nullopt;
    ++i;
    if (!number(1, 2, day))
        return std::nullopt;
    if (i < text.size() && (text[i] == ' ' || text[i] == 'T')) {
        ++i;
        if (!number(1, 2, hour) || i >= text.size() || text[i] != ':')
            return std::nullopt;
        ++i;
        if (!number(1, 2, minute))
            return std::nullopt;
        if (i < text.size() && text[i] == ':') {
            ++i;
            if (!number(1, 2, second))
                return std::nullopt;
            if (i < text.size() && text[i] == '.') {
                ++i;
                int digits = 0;
                while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                    // Seven digits are whole ticks of 100 ns; later digits are skipped without
                    // rounding.
                    if (digits < 7) {
                        fraction = fraction * 10 + (text[i] - '0');
                        ++digits;
                    }
                    ++i;
                }
                if (digits == 0)
                    return std::nullopt;
                // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5000000, half a
                // second.
                for (; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    if (i < text.size() && text[i] == 'Z') {
        kind = DateTimeKind::Utc;
        ++i;
    }
    if (i != text.size())
        return std::nullopt;
    // Create refuses fields that are well written but impossible, such as 2024-02-30. It takes
    // milliseconds at the finest, so the fraction is added afterwards as ticks.
    const auto made = Create(year, month, day, hour, minute, second, 0, kind);
    if (!made)
        return std::nullopt;
    return made->AddTicks(fraction);
}

} // namespace engine
