#pragma once
// The standard random sources: a Mersenne Twister for the shared generator and one for each operation.
// Seeded, every source derives from the seed, so the same seed replays the same draws; unseeded, the
// shared generator and each per-operation generator are seeded from the clock.
#include <cstdint>
#include <optional>
#include <random>

#include "board_rules/IBoardRandom.h"

class BoardRandom : public IBoardRandom {
public:
    BoardRandom();
    explicit BoardRandom(uint64_t seed);

    int Range(int min, int max) override;
    std::unique_ptr<ISortKeySource> NewSortKeySource() override;

private:
    std::optional<uint64_t> seed;
    uint64_t operations = 0;
    std::mt19937_64 shared;
};
