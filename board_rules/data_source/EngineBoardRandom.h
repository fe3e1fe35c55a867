#pragma once
// The engine's random sources for the board rules: the shared generator (engine::Random) and a new system
// generator (engine::SystemRandom::Create) for each operation that orders tiles at random.
#include "board_rules/IBoardRandom.h"

class EngineBoardRandom : public IBoardRandom {
public:
    int Range(int min, int max) override;
    std::unique_ptr<ISortKeySource> NewSortKeySource() override;
};
