#pragma once
// The fixed date and seeds that the app and scene tests run on, so that a test deals, draws and dates alike on every
// run and at any hour: the system clock and the clock's seeds would give each run other boards and another day.
#include <cstdint>
#include <functional>

#include "engine/text/DateTime.h"

namespace testsupport {

// A Wednesday at noon, local time, inside the daily calendar's months.
inline engine::DateTime FixedStartTime() {
    return engine::DateTime(2026, 12, 16, 12, 0, 0, engine::DateTimeKind::Local);
}

// A seeder for engine::SystemRandom: the same seeds in the same order on every run, each generator its own.
inline std::function<std::uint64_t()> FixedSeeds() {
    return [next = std::uint64_t{1}]() mutable { return next++; };
}

} // namespace testsupport
