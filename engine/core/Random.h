#pragma once
// The engine's shared random generator (seedable, reset to a fixed seed by Engine::Reset).
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // [min, max): the upper bound is excluded; min when min >= max. No overflow for any pair of ints.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max]: both bounds included; the bounds may come in either order.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both included.
    static float value();
};

} // namespace engine
