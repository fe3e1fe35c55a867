#pragma once
// One level's board model: its tiles, face groups, tile pool, missions and star thresholds, and the deal
// generator that gives the open faces (face 0) of a layout so that the random part of the board can be
// cleared.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board_rules/BoardServices.h"
#include "board_rules/DealSimulation.h"
#include "board_rules/ILevelRecordSource.h"
#include "board_rules/LevelRecord.h"
#include "board_rules/Tile.h"
#include "board_rules/VoMission.h"

class ITileListener;

class Level {
public:
    // One dealt pair of the simulation, with the copies that its evaluation took off the board.
    using DealStep = DealSimulation::Step;

    // Restarts and undos the simulation may spend before it gives up on a layout.
    static constexpr int kMaxDealSteps = 20000;

    // An empty level with the face groups and the standard switches, for the deal generator alone.
    explicit Level(BoardServices services);
    // The level of pack `packNum` (for a daily level: month pack `packNum`, day `levelNum`) read from
    // `records`: tiles parsed and dealt, pool, missions, star thresholds and author. `listener` is given to
    // every tile. A level the source does not hold is empty (no tile, no mission), with an error line; a tile
    // string that cannot be read is skipped with an error line.
    Level(int packNum, int levelNum, ITileListener* listener, bool isDaily, const ILevelRecordSource& records,
          BoardServices services);
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // One mission per type with the amount at the same position; a type without an amount, or one that
    // names no mission kind, is skipped with an error line.
    void SetMissions(std::span<const int32_t> types, std::span<const int32_t> amounts);
    // Parses the tile strings into tiles (owned by the level, in string order) and deals the placeholders;
    // returns the new tiles.
    std::vector<Tile*> GetTileFromData(std::span<const std::string> strings, ITileListener* listener);
    // The level's tiles on that layer, in data order.
    std::vector<Tile*> GetTilesWithLayerIndex(int index) const;
    bool IsDailyLevel() const { return isDailyLevel; }

    // The face list for `count` placeholders: one entry per pair, normal faces from the pool and the
    // season and flower pairs, in random order.
    std::vector<int> GetRandomTileIndices(std::span<const int> pool, int count);
    // Plays the board forwards on copies of the tiles and returns the copies, every placeholder copy dealt.
    std::vector<std::unique_ptr<Tile>> GenerateRandomTileSet(std::span<Tile* const> levelTiles,
                                                             std::span<const int> pool, int count);
    // One evaluation of the copies: free states set, free baby birds taken off, free gold copies and free
    // fixed-face copies taken off in pairs. Returns the copies it took off.
    std::vector<Tile*> UpdateTileList(std::span<Tile* const> copies);
    static bool ContainMatchedTile(std::span<Tile* const> candidates, std::span<const DealStep> recorded);
    bool IsSpecialIndex(int face) const;

    const std::vector<Tile*>& TileData() const { return tileView; }
    int32_t TopLayerIndex() const { return topLayerIndex; }
    int32_t PackNumber() const { return packNum; }
    int32_t LevelNumber() const { return levelNum; }
    int32_t TimeMileStone() const { return timeMileStone; }
    int32_t TotalTileCount() const { return totalTileCount; }
    int32_t StarCount() const { return starCount; }
    void SetStarCount(int32_t value) { starCount = value; }
    const std::vector<std::unique_ptr<VoMission>>& Missions() const { return missions; }
    const std::vector<int32_t>& StarScores() const { return starScores; }

    // The 34 faces the pool holds when the level data names none: bamboo, number, circle, direction, dragon.
    std::vector<int> StandardPool() const;

    // The tiles of the level in data order, owned here; tileView lists the same tiles for the rules.
    std::vector<std::unique_ptr<Tile>> tiles;
    int32_t topLayerIndex = 0;
    int32_t packNum = 0;
    int32_t levelNum = 0;
    int32_t timeMileStone = 0;
    int32_t totalTileCount = 0;
    int32_t starCount = 0;
    std::vector<std::unique_ptr<VoMission>> missions;
    std::vector<int32_t> starScores;
    std::vector<int> bambooTiles;
    std::vector<int> numberTiles;
    std::vector<int> circleTiles;
    std::vector<int> directionTiles;
    std::vector<int> dragonTiles;
    std::vector<int> seasonTiles;
    std::vector<int> flowerTiles;
    std::vector<int> tilePool;
    // [0] flowers allowed, [1] seasons allowed.
    std::array<bool, 2> spTileEnables{true, true};
    bool isDailyLevel = false;
    std::string author;

protected:
    BoardServices services;
    std::vector<Tile*> tileView;

private:
    // The tile of one string, or null (with an error line) when the string cannot be read.
    std::unique_ptr<Tile> ParseTile(const std::string& text, ITileListener* listener);
    int DrawFace(const std::vector<int>& pool);
    int PartnerFace(int face);
};
