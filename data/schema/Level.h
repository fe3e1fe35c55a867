#pragma once
// One level of a pack or a daily pack, with the player's progress on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "data/ContextHolder.h"
#include "data/JsonField.h"
#include "data/schema/List.h"

namespace Data {

struct LevelRecord {
    static constexpr std::string_view kJsonTypeName = "Data.Level+Record";

    bool isOpened = false;
    int earnedStar = 0; // best stars reached
    int bestScore = 0;
    int clearCount = 0;
    int continueCount = 0;

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("isOpened", &LevelRecord::isOpened),
                               JsonField("earnedStar", &LevelRecord::earnedStar),
                               JsonField("bestScore", &LevelRecord::bestScore),
                               JsonField("clearCount", &LevelRecord::clearCount),
                               JsonField("continueCount", &LevelRecord::continueCount));
    }
    bool operator==(const LevelRecord&) const = default;
};

class Level : public ContextHolder<Level, LevelRecord> {
public:
    static constexpr std::string_view kJsonTypeName = "Data.Level";

    std::string key;
    std::string author; // empty means "unknown" to its reader
    std::int32_t index = 0;
    std::int32_t time = 0;
    List<std::int32_t> missionTypes; // absent: one CLEAR mission; empty: no missions
    List<std::int32_t> missionAmounts;
    List<std::int32_t> starScores; // absent: three zero thresholds
    List<std::int32_t> tileSet;    // absent: the full standard set
    List<bool> spTileSet;
    List<std::string> tiles; // one fixed-width record per tile

    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("key", &Level::key), JsonField("author", &Level::author),
                               JsonField("index", &Level::index), JsonField("time", &Level::time),
                               JsonField("missionTypes", &Level::missionTypes),
                               JsonField("missionAmounts", &Level::missionAmounts),
                               JsonField("starScores", &Level::starScores), JsonField("tileSet", &Level::tileSet),
                               JsonField("spTileSet", &Level::spTileSet), JsonField("tiles", &Level::tiles));
    }
};

} // namespace Data
