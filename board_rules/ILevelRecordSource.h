#pragma once
// Where a level finds its record: the game data in the game, a table in tests.
#include <optional>

#include "board_rules/LevelRecord.h"

class ILevelRecordSource {
public:
    virtual ~ILevelRecordSource() = default;
    // Level `levelNum` of pack `packNum`, or for a daily level the day `levelNum` of the month pack `packNum`;
    // nothing when the data holds no such level.
    virtual std::optional<LevelRecord> GetLevelRecord(int packNum, int levelNum, bool isDaily) const = 0;
};
