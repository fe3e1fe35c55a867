/*
 * Keeps the generator behind Range apart from the generators it hands out for single operations,
 * so the number of sort keys one operation takes does not shift what Range returns next.
 */
#include "board_rules/BoardRandom.h"

#include <chrono>
#include <limits>

namespace {

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

class MtSortKeySource : public ISortKeySource {
public:
    explicit MtSortKeySource(uint64_t seed) : engine(seed) {}
    int Next() override {
        // Both bounds are inclusive, so a key lies between 0 and INT_MAX - 1.
        std::uniform_int_distribution<int> keys(0, std::numeric_limits<int>::max() - 1);
        return keys(engine);
    }

private:
    std::mt19937_64 engine;
};

} // namespace

BoardRandom::BoardRandom() : shared(ClockSeed()) {}

BoardRandom::BoardRandom(uint64_t fixedSeed) : seed(fixedSeed), shared(fixedSeed) {}

int BoardRandom::Range(int min, int max) {
    if (min >= max) {
        return min;
    }
    // Computed in 64 bits so the widest range does not overflow.
    std::uniform_int_distribution<int64_t> values(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(values(shared));
}

std::unique_ptr<ISortKeySource> BoardRandom::NewSortKeySource() {
    ++operations;
    // The counter was raised just above, so a seeded object adds 1 for its first source and 2 for
    // its second; the unsigned arithmetic may wrap. The test is on the optional, so a seed of 0
    // still counts as seeded.
    const uint64_t operationSeed = seed ? *seed * 0x9E3779B97F4A7C15ULL + operations : ClockSeed() + operations;
    return std::make_unique<MtSortKeySource>(operationSeed);
}
