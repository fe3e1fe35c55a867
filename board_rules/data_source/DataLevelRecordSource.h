#pragma once
// The level records of the game data for the board rules: a level of `Data::Root::packages` or, for a daily
// level, of `Data::Root::dailyPacks`, turned into the plain record the rules read.
#include <functional>
#include <optional>

#include "board_rules/ILevelRecordSource.h"
#include "data/schema/Level.h"
#include "data/schema/Root.h"

class DataLevelRecordSource : public ILevelRecordSource {
public:
    // Reads the loaded game data (DataContainer::Data()) at every lookup.
    DataLevelRecordSource();
    // Reads the root that `root` answers at every lookup (null: no data); for tests and tools.
    explicit DataLevelRecordSource(std::function<const Data::Root*()> root);

    // Nothing for a missing root, pack or level, and for an index out of range.
    std::optional<LevelRecord> GetLevelRecord(int packNum, int levelNum, bool isDaily) const override;

    // The plain record of one data level; absent lists stay absent.
    static LevelRecord ToRecord(const Data::Level& level);

private:
    std::function<const Data::Root*()> root;
};
