#pragma once
// One level as the board rules read it: the plain form of a level of the game data. A list the data leaves
// out stays absent (nullopt), which the level tells apart from an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LevelRecord {
    // One fixed-width string per tile: "IIMMXXYYLL" for a pack level, "IIXXYYLL" for a daily level.
    std::vector<std::string> tiles;
    // The faces normal pairs are dealt from; absent: the 34 standard faces.
    std::optional<std::vector<int32_t>> tileSet;
    // With a tile set: [0] flowers allowed, [1] seasons allowed; a missing switch reads as allowed.
    std::vector<bool> spTileSet;
    // Absent: one CLEAR mission over the tiles; empty: no mission.
    std::optional<std::vector<int32_t>> missionTypes;
    std::vector<int32_t> missionAmounts;
    // Absent: three zero thresholds.
    std::optional<std::vector<int32_t>> starScores;
    // Empty reads as "unknown".
    std::string author;
};
