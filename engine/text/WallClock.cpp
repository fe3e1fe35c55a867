/*
 * Supplies the current time and a millisecond count from one replaceable source held in a
 * function-local static. Now, UtcNow, Today and TickCount all reach it through Source, which
 * creates a system clock on first use, so a manual clock can take over at any point.
 */
#include "engine/text/WallClock.h"

namespace engine {

SystemWallClock::SystemWallClock() : start_(std::chrono::steady_clock::now()) {}

std::int64_t SystemWallClock::UtcNowTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto hundredNs =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime::kUnixEpochTicks + hundredNs.count();
}

std::int64_t SystemWallClock::MillisecondsSinceStart() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

ManualWallClock::ManualWallClock(DateTime start) {
    Set(start);
}

void ManualWallClock::Set(DateTime instant) {
    utcTicks_ = instant.ToUniversalTime().Ticks();
}

void ManualWallClock::Advance(TimeSpan span) {
    utcTicks_ += span.Ticks();
    pendingTicks_ += span.Ticks();
    // Short steps add up through the remainder: two advances of 6,000 ticks give 0 ms, then 1 ms
    // with 2,000 ticks pending.
    milliseconds_ += pendingTicks_ / TimeSpan::kTicksPerMillisecond;
    pendingTicks_ %= TimeSpan::kTicksPerMillisecond;
}

std::unique_ptr<IWallClockSource>& WallClock::Slot() {
    static std::unique_ptr<IWallClockSource> source;
    return source;
}

IWallClockSource& WallClock::Source() {
    auto& slot = Slot();
    // Also true after Reset or a null SetSource; the new system clock counts its milliseconds from
    // this moment.
    if (!slot)
        slot = std::make_unique<SystemWallClock>();
    return *slot;
}

void WallClock::SetSource(std::unique_ptr<IWallClockSource> source) {
    Slot() = std::move(source);
}

ManualWallClock& WallClock::UseManual(DateTime start) {
    auto clock = std::make_unique<ManualWallClock>(start);
    // Moving the pointer leaves the object in place, so the reference holds until the source is
    // next replaced or reset.
    ManualWallClock& ref = *clock;
    Slot() = std::move(clock);
    return ref;
}

void WallClock::Reset() {
    Slot().reset();
}

DateTime WallClock::UtcNow() {
    return DateTime(Source().UtcNowTicks(), DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    return UtcNow().ToLocalTime();
}

DateTime WallClock::Today() {
    return Now().Date();
}

int WallClock::TickCount() {
    // Keeps the low 32 bits: 2,147,483,648 ms reads as -2,147,483,648.
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(Source().MillisecondsSinceStart())));
}

} // namespace engine
