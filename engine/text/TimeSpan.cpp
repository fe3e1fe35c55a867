/*
 * Converts between ticks and two outside forms, a floating count of some unit and the constant
 * text form. The header's From factories pass through FromUnits, which saturates at the 64-bit
 * limits instead of overflowing.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
    const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // The negated test also catches NaN, which therefore becomes the maximum. The bound lies just
    // below 2^63 (about 9.223e18), so the cast at the end stays in range.
    if (!(ticks < 9.2e18))
        return TimeSpan(std::numeric_limits<std::int64_t>::max());
    if (!(ticks > -9.2e18))
        return TimeSpan(std::numeric_limits<std::int64_t>::min());
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    const bool negative = ticks_ < 0;
    // Work on the magnitude without overflowing at the minimum.
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    // For -15,000,000 ticks, t is 15,000,000, giving 1 second and a fraction of 5,000,000:
    // "-00:00:01.5000000".
    const std::uint64_t days = t / kTicksPerDay;
    const unsigned hours = static_cast<unsigned>(t / kTicksPerHour % 24);
    const unsigned minutes = static_cast<unsigned>(t / kTicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(t / kTicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(t % kTicksPerSecond);
    char buf[64];
    int n = 0;
    if (days > 0)
        n = std::snprintf(buf, sizeof buf, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                          static_cast<unsigned long long>(days), hours, minutes, seconds);
    else
        n = std::snprintf(buf, sizeof buf, "%s%02u:%02u:%02u", negative ? "-" : "", hours, minutes, seconds);
    std::string out(buf, static_cast<std::size_t>(n));
    // Seven digits cover the 10,000,000 ticks of a second; buf is free for reuse because out holds
    // its own copy.
    if (fraction > 0) {
        std::snprintf(buf, sizeof buf, ".%07u", fraction);
        out += buf;
    }
    return out;
}

} // namespace engine
