#pragma once
// A signed length of time in ticks of 100 ns (10,000 to the millisecond). Its components split it into whole
// days, hours (0-23), minutes and seconds (0-59) and milliseconds (0-999), each with the span's sign; its totals
// give the whole length in one unit, with the fraction.
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks_(days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond) {}

    // From a floating count, rounded to the nearest tick.
    static TimeSpan FromDays(double v) { return FromUnits(v, kTicksPerDay); }
    static TimeSpan FromHours(double v) { return FromUnits(v, kTicksPerHour); }
    static TimeSpan FromMinutes(double v) { return FromUnits(v, kTicksPerMinute); }
    static TimeSpan FromSeconds(double v) { return FromUnits(v, kTicksPerSecond); }
    static TimeSpan FromMilliseconds(double v) { return FromUnits(v, kTicksPerMillisecond); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    // Components; all carry the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    TimeSpan& operator+=(TimeSpan o) {
        ticks_ += o.ticks_;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        ticks_ -= o.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // The constant form "[-][d.]hh:mm:ss[.fffffff]": 1.02:03:04, 00:00:05.5000000.
    std::string ToString() const;

private:
    static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

    std::int64_t ticks_ = 0;
};

} // namespace engine
