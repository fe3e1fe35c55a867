#pragma once
// The free-tile rule of TileUtil, precomputed for a board whose tiles no longer move: for each tile the
// tiles that can cover it and the first same-layer neighbour beside each of its rows. A simulation that
// evaluates the same board many times (the deal, the solver) then pays only for reading states.
#include <cstdint>
#include <span>
#include <vector>

#include "board_rules/Tile.h"

class FreeTileIndex {
public:
    // The tiles must keep their cells and layers while the index is used; their states may change.
    explicit FreeTileIndex(std::span<Tile* const> tiles);

    // Same answer as TileUtil::IsTileMatchable(tiles, *tiles[i]).
    bool IsFree(size_t i) const;
    size_t Count() const { return tiles.size(); }
    // The tiles whose free state can change when tile i leaves: those it covers or stands beside.
    const std::vector<uint32_t>& Dependents(size_t i) const { return dependents[i]; }
    Tile& At(size_t i) const { return *tiles[i]; }

private:
    struct Range {
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    bool AllMatched(Range range) const;

    std::vector<Tile*> tiles;
    std::vector<uint32_t> links; // indices into tiles, grouped by the ranges below
    std::vector<Range> covers;
    std::vector<Range> left;
    std::vector<Range> right;
    std::vector<bool> atLeftEdge;
    std::vector<std::vector<uint32_t>> dependents;
};
