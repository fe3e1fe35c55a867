/*
 * Gives each generator its own engine, so draws from one do not disturb another. Only Create and
 * SetSeeder share state: the installed seeder and the counter used when there is none.
 */
#include "engine/core/SystemRandom.h"

#include <chrono>
#include <limits>

namespace engine {

namespace {

struct SeederState {
    std::function<std::uint64_t()> seeder;
    std::uint64_t counter = 0;
};

SeederState& Seeder() {
    static SeederState state;
    return state;
}

} // namespace

int SystemRandom::Next() {
    // The distribution includes both ends, so the largest result is 2147483646.
    std::uniform_int_distribution<int> pick(0, std::numeric_limits<int>::max() - 1);
    return pick(engine_);
}

int SystemRandom::Next(int maxExclusive) {
    // A limit of zero or less returns without advancing the engine.
    return maxExclusive <= 0 ? 0 : Next(0, maxExclusive);
}

int SystemRandom::Next(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) {
        return minInclusive;
    }
    // Widened before subtracting, since the distance between two ints can exceed an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick(engine_)));
}

double SystemRandom::NextDouble() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

std::unique_ptr<SystemRandom> SystemRandom::Create() {
    SeederState& state = Seeder();
    std::uint64_t seed = 0;
    if (state.seeder) {
        seed = state.seeder();
    } else {
        // The clock alone could repeat for two generators made in the same tick.
        auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        // The multiplier is odd, so different counts give different products modulo 2^64 and equal
        // ticks still yield different seeds.
        seed = ticks ^ (++state.counter * 0x9E3779B97F4A7C15ull);
    }
    return std::make_unique<SystemRandom>(seed);
}

void SystemRandom::SetSeeder(std::function<std::uint64_t()> seeder) {
    Seeder().seeder = std::move(seeder);
    // Restarts the count, so the next clock-based seed uses 1 again.
    Seeder().counter = 0;
}

} // namespace engine
