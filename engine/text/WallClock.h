#pragma once
// The wall clock: where "now" comes from. Production reads the system clock; tests install a ManualWallClock and
// move it by hand. Local time is the process's time zone (TZ).
//
// TickCount is the milliseconds since the clock source started, as a signed 32-bit count that wraps (negative
// after about 24.9 days), so a timer compares the difference of two counts, never a count itself.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {

class IWallClockSource {
public:
    virtual ~IWallClockSource() = default;
    virtual std::int64_t UtcNowTicks() = 0;            // ticks since 0001-01-01 UTC
    virtual std::int64_t MillisecondsSinceStart() = 0; // monotonic
};

class SystemWallClock : public IWallClockSource {
public:
    SystemWallClock();
    std::int64_t UtcNowTicks() override;
    std::int64_t MillisecondsSinceStart() override;

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualWallClock : public IWallClockSource {
public:
    // Starts at the given instant (converted to UTC when Local or Unspecified), 0 ms since start.
    explicit ManualWallClock(DateTime start = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));

    void Set(DateTime instant);  // the time only; the tick count stays
    void Advance(TimeSpan span); // moves both the time and the tick count (whole milliseconds)
    std::int64_t UtcNowTicks() override { return utcTicks_; }
    std::int64_t MillisecondsSinceStart() override { return milliseconds_; }

private:
    std::int64_t utcTicks_ = 0;
    std::int64_t milliseconds_ = 0;
    std::int64_t pendingTicks_ = 0; // sub-millisecond remainder of Advance
};

class WallClock {
public:
    static DateTime Now();    // local kind
    static DateTime UtcNow(); // utc kind
    static DateTime Today();  // local midnight
    static int TickCount();

    static IWallClockSource& Source();
    static void SetSource(std::unique_ptr<IWallClockSource> source);
    // Installs a manual clock starting at the given instant and returns it (owned by the wall clock).
    static ManualWallClock& UseManual(DateTime start = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // Back to the system clock; for tests.
    static void Reset();

private:
    static std::unique_ptr<IWallClockSource>& Slot();
};

} // namespace engine
