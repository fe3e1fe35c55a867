#pragma once
// Level records held in a table, for tests: the record source the rules read in place of the game data.
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "board_rules/ILevelRecordSource.h"

class LevelRecordTable : public ILevelRecordSource {
public:
    void Add(int packNum, int levelNum, bool isDaily, LevelRecord record) {
        records[{packNum, levelNum, isDaily}] = std::move(record);
    }
    std::optional<LevelRecord> GetLevelRecord(int packNum, int levelNum, bool isDaily) const override {
        const auto found = records.find({packNum, levelNum, isDaily});
        if (found == records.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::map<std::tuple<int, int, bool>, LevelRecord> records;
};
