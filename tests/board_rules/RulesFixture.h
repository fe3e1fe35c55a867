#pragma once
// A game of the rules over a hand-made level record: the record table, a seeded random source, a recording
// log and listener, and helpers to write tile strings and find tiles.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board_rules/BoardRandom.h"
#include "board_rules/RiZadezad.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/LevelRecordTable.h"
#include "tests/support/RecordingMahjongListener.h"

namespace rulestest {

// A two-character field: "07", "-1".
inline std::string Field(int value) {
    char text[8];
    std::snprintf(text, sizeof text, value < 0 ? "%d" : "%02d", value);
    return text;
}

// "IIMMXXYYLL" of a pack level.
inline std::string PackString(const TileSpec& entry, bool memory = false) {
    return Field(entry.face) + (memory ? "01" : "00") + Field(entry.x) + Field(entry.y) + Field(entry.layer);
}

inline LevelRecord RecordOf(const std::vector<TileSpec>& specs,
                            std::optional<std::vector<int32_t>> missionTypes = std::nullopt,
                            std::vector<int32_t> missionAmounts = {}) {
    LevelRecord record;
    for (const TileSpec& entry : specs) {
        record.tiles.push_back(PackString(entry));
    }
    record.missionTypes = std::move(missionTypes);
    record.missionAmounts = std::move(missionAmounts);
    return record;
}

// Tiles in a row on layer 0 with a free cell column between them, so every one is free.
inline std::vector<TileSpec> Row(const std::vector<int>& faces, int layer = 0, int y = 0) {
    std::vector<TileSpec> specs;
    for (size_t i = 0; i < faces.size(); ++i) {
        specs.push_back({faces[i], 3 * static_cast<int>(i), y, layer});
    }
    return specs;
}

struct Game {
    explicit Game(const LevelRecord& record, uint64_t seed = 1) : random(seed) {
        table.Add(0, 0, false, record);
        rules = std::make_unique<RiZadezad>(0, 0, &listener, false, table, BoardServices{random, log});
    }

    Tile* At(int x, int y, int z) const { return rules->Item(x, y, z); }
    std::vector<int> Faces() const {
        std::vector<int> faces;
        for (const Tile* tile : rules->Tiles()) {
            if (tile->State() != Tile::TileState::MATCHED) {
                faces.push_back(tile->ImageIndex());
            }
        }
        return faces;
    }

    LevelRecordTable table;
    RecordingBoardLog log;
    BoardRandom random;
    RecordingMahjongListener listener;
    std::unique_ptr<RiZadezad> rules;
};

} // namespace rulestest
