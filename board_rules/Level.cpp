/*
 * Builds the tiles, face pool, missions and star scores of one level from its record. The
 * constructor chooses the pool first, because GetTileFromData needs it to give faces to the
 * placeholder tiles (face 0); the default mission is then counted from the finished tiles. The
 * level owns its tiles through tiles, while tileView and the lists returned here hold plain
 * pointers to them in record order. A missing record leaves a level without tiles or missions.
 */
#include "board_rules/Level.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "board_rules/TileUtil.h"

namespace {
std::vector<int> FaceRange(int first, int last) {
    std::vector<int> faces;
    for (int face = first; face <= last; ++face) {
        faces.push_back(face);
    }
    return faces;
}

// A two-character decimal field of a tile string ("-1" reads as -1); nothing when it is not a number.
std::optional<int> ReadField(const std::string& text, size_t offset) {
    // Refuses a text that ends inside the field before any pointer past its end is formed.
    if (text.size() < offset + 2) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data() + offset;
    const char* last = first + 2;
    const auto [end, error] = std::from_chars(first, last, value);
    // Both characters must be used up: "7x" stops after one and gives nothing. Leading spaces and
    // a plus sign are refused too, since from_chars accepts neither.
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

bool IsGoldOrBird(int face) {
    return face == 99 || (face >= 95 && face <= 98);
}
} // namespace

// The groups number the faces 1 to 42 without a gap. The other constructor delegates here, so they
// are filled before StandardPool reads them.
Level::Level(BoardServices boardServices)
    : bambooTiles(FaceRange(1, 9)), numberTiles(FaceRange(10, 18)), circleTiles(FaceRange(19, 27)),
      directionTiles(FaceRange(28, 31)), dragonTiles(FaceRange(32, 34)), seasonTiles(FaceRange(35, 38)),
      flowerTiles(FaceRange(39, 42)), services(boardServices) {}

Level::Level(int pack, int level, ITileListener* listener, bool isDaily, const ILevelRecordSource& records,
             BoardServices boardServices)
    : Level(boardServices) {
    packNum = pack;
    levelNum = level;
    // Must be set before the tiles are read, because ParseTile picks the string layout by it.
    isDailyLevel = isDaily;

    const std::optional<LevelRecord> record = records.GetLevelRecord(pack, level, isDaily);
    if (!record) {
        services.log.Error("Level :: no level " + std::to_string(level) + " in " + (isDaily ? "daily pack " : "pack ") +
                           std::to_string(pack) + "; the level is empty.");
        author = "unknown";
        starScores = {0, 0, 0};
        return;
    }

    author = record->author.empty() ? "unknown" : record->author;
    if (record->tileSet) {
        tilePool.assign(record->tileSet->begin(), record->tileSet->end());
        for (size_t i = 0; i < spTileEnables.size(); ++i) {
            // A record with its own tile set may list fewer flags than there are slots; the slots
            // beyond the list are enabled.
            spTileEnables[i] = i < record->spTileSet.size() ? record->spTileSet[i] : true;
        }
    } else {
        tilePool = StandardPool();
    }

    tileView = GetTileFromData(record->tiles, listener);
    totalTileCount = static_cast<int32_t>(tileView.size());

    if (!record->missionTypes) {
        // Gold tiles and baby birds never advance a CLEAR mission, so they are not part of its target.
        const auto target = std::count_if(tileView.begin(), tileView.end(), [](const Tile* tile) {
            return tile->LayerIndex() >= 0 && !IsGoldOrBird(tile->OriginImageIndex());
        });
        // With 40 tiles on layers 0 and up, 4 of them with faces from 95 to 99, the target is 36,
        // while totalTileCount stays 40.
        missions.push_back(std::make_unique<VoMission>(VoMission::MType::CLEAR, static_cast<int>(target)));
    } else {
        SetMissions(*record->missionTypes, record->missionAmounts);
    }

    if (record->starScores) {
        starScores.insert(starScores.end(), record->starScores->begin(), record->starScores->end());
    } else {
        starScores.insert(starScores.end(), {0, 0, 0});
    }
}

// Replaces the current missions. Type and amount are paired by their position in the record, so a
// skipped entry does not shift the later ones: types[2] still takes amounts[2] when types[1] was
// refused. The range check comes before the cast, so no value outside the enum's kinds becomes a
// mission.
void Level::SetMissions(std::span<const int32_t> types, std::span<const int32_t> amounts) {
    missions.clear();
    for (size_t i = 0; i < types.size(); ++i) {
        const int32_t type = types[i];
        if (type < static_cast<int32_t>(VoMission::MType::CLEAR) ||
            type > static_cast<int32_t>(VoMission::MType::BABYBIRD)) {
            services.log.Error("Level.SetMissions :: mission type " + std::to_string(type) +
                               " is not a mission kind; the mission is skipped.");
            continue;
        }
        if (i >= amounts.size()) {
            services.log.Error("Level.SetMissions :: mission type " + std::to_string(type) + " at " +
                               std::to_string(i) + " has no amount; the mission is skipped.");
            continue;
        }
        missions.push_back(std::make_unique<VoMission>(static_cast<VoMission::MType>(type), amounts[i]));
    }
}

std::unique_ptr<Tile> Level::ParseTile(const std::string& text, ITileListener* listener) {
    // Pack level: IIMMXXYYLL; daily level: IIXXYYLL. Characters past the fields are ignored.
    const size_t coordinates = isDailyLevel ? 2 : 4;
    // In a pack level "0501040602" reads as face 5, marker 1, x 4, y 6, layer 2. A daily level
    // writes the same tile as "05040602", without the marker, which then counts as 0.
    const std::optional<int> face = ReadField(text, 0);
    const std::optional<int> marker = isDailyLevel ? std::optional<int>(0) : ReadField(text, 2);
    const std::optional<int> x = ReadField(text, coordinates);
    const std::optional<int> y = ReadField(text, coordinates + 2);
    const std::optional<int> layer = ReadField(text, coordinates + 4);
    if (!face || !marker || !x || !y || !layer || *face < 0) {
        services.log.Error("Level.GetTileFromData :: tile string \"" + text + "\" cannot be read as " +
                           (isDailyLevel ? "IIXXYYLL" : "IIMMXXYYLL") + "; the tile is skipped.");
        return nullptr;
    }
    // A coordinate of -1 is only reported; the tile is still built and joins the board.
    if (*layer == -1 || *y == -1 || *x == -1) {
        services.log.Error("Level.GetTileFromData :: x or y or layerIndex is -1.");
    }
    auto tile = std::make_unique<Tile>();
    tile->SetIsMemorialTile(!isDailyLevel && *marker == 1);
    tile->Init(*face, Point(*x, *y), *layer, listener);
    return tile;
}

// Works in three passes: parse the strings, give the designed faces their partners, then fill the
// remaining placeholders from a generated set. Tiles change only their face in the later passes,
// so the pointers collected in the first stay valid.
std::vector<Tile*> Level::GetTileFromData(std::span<const std::string> strings, ITileListener* listener) {
    std::vector<Tile*> result;
    std::vector<Tile*> designed;
    int placeholderCount = 0;
    for (const std::string& text : strings) {
        std::unique_ptr<Tile> tile = ParseTile(text, listener);
        if (!tile) {
            continue;
        }
        const int face = tile->ImageIndex();
        // Face 0 marks a placeholder and faces 1 to 89 are designed ones that need a partner.
        // Faces from 90 up stay as they are and get no partner here.
        if (face == 0) {
            ++placeholderCount;
        } else if (face < 90) {
            designed.push_back(tile.get());
        }
        topLayerIndex = std::max(topLayerIndex, tile->LayerIndex());
        result.push_back(tile.get());
        tiles.push_back(std::move(tile));
    }
    if (placeholderCount == 0) {
        return result;
    }

    // Each designed face gets one partner: the first placeholders in list order take them, in random order.
    for (Tile* tile : result) {
        // With designed faces 5, 7 and 7 and eight placeholders, the first three placeholders take
        // those faces and five remain at 0. With fewer placeholders than designed faces, the loop
        // ends with some faces left unpartnered.
        if (designed.empty()) {
            break;
        }
        if (tile->ImageIndex() != 0) {
            continue;
        }
        // Range excludes its upper bound, so k is a valid index; the break above ensures the list
        // is not empty.
        const size_t k = static_cast<size_t>(services.random.Range(0, static_cast<int>(designed.size())));
        tile->Init(designed[k]->ImageIndex(), tile->Ground(), tile->LayerIndex(), listener);
        designed.erase(designed.begin() + static_cast<std::ptrdiff_t>(k));
    }

    // The copies must live until the last loop ends, because copyList only points at them.
    const std::vector<std::unique_ptr<Tile>> copies = GenerateRandomTileSet(result, tilePool, placeholderCount);
    std::vector<Tile*> copyList;
    copyList.reserve(copies.size());
    for (const auto& copy : copies) {
        copyList.push_back(copy.get());
    }
    for (Tile* tile : result) {
        if (tile->ImageIndex() != 0) {
            continue;
        }
        // Copies are matched to tiles by layer and cell, not by list order. A tile without a copy
        // at its place keeps face 0.
        if (const Tile* copy = TileUtil::GetTileWithPos(copyList, tile->LayerIndex(), tile->Ground())) {
            tile->Init(copy->ImageIndex(), tile->Ground(), tile->LayerIndex(), listener);
        }
    }
    return result;
}

std::vector<Tile*> Level::GetTilesWithLayerIndex(int index) const {
    std::vector<Tile*> onLayer;
    for (Tile* tile : tileView) {
        if (tile->LayerIndex() == index) {
            onLayer.push_back(tile);
        }
    }
    return onLayer;
}

// Yields the faces 1 to 34 once each (9 + 9 + 9 + 4 + 3); the season and flower faces are not in
// it.
std::vector<int> Level::StandardPool() const {
    std::vector<int> pool;
    for (const auto* group : {&bambooTiles, &numberTiles, &circleTiles, &directionTiles, &dragonTiles}) {
        pool.insert(pool.end(), group->begin(), group->end());
    }
    return pool;
}

// True for the faces 35 to 42, which are those StandardPool leaves out.
bool Level::IsSpecialIndex(int face) const {
    auto contains = [face](const std::vector<int>& group) {
        return std::find(group.begin(), group.end(), face) != group.end();
    };
    return contains(seasonTiles) || contains(flowerTiles);
}
