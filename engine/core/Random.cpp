/*
 * Feeds the shared draws from one generator, created on first use with a fixed seed, so a run
 * repeats as long as its calls come in the same order. InitState restarts that sequence for all
 * callers.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(0x5eed);
    return generator;
}

} // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive >= maxExclusive) {
        return minInclusive;
    }
    // Widened first: the full int range spans 4294967295, which an int cannot hold.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uniform_int_distribution<std::uint64_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick(Generator())));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by the generator's maximum lets u reach exactly 1, which makes the upper bound
    // attainable.
    double u = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    double a = minInclusive;
    double b = maxInclusive;
    return static_cast<float>(a + (b - a) * u);
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

} // namespace engine
