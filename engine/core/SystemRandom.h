#pragma once
// A generator made for one operation, apart from the shared engine::Random: Next() gives a non-negative int
// below INT32_MAX. SystemRandom::Create() seeds a new one from the clock; tests install a seeder to replay.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace engine {

class SystemRandom {
public:
    explicit SystemRandom(std::uint64_t seed) : engine_(seed) {}

    // [0, 2147483647).
    int Next();
    // [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // [min, max); min when min >= max.
    int Next(int minInclusive, int maxExclusive);
    // [0, 1).
    double NextDouble();

    // A new generator seeded from the installed seeder (by default the clock and a per-run counter).
    static std::unique_ptr<SystemRandom> Create();
    // Replaces the seeder; null restores the clock. Engine::Reset restores it too.
    static void SetSeeder(std::function<std::uint64_t()> seeder);

private:
    std::mt19937_64 engine_;
};

} // namespace engine
