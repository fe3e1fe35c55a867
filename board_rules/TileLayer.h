#pragma once
// The tiles of one layer of the stack, in level-data order. The tiles are owned elsewhere.
#include <cstdint>
#include <vector>

#include "board_rules/Tile.h"

class TileLayer {
public:
    void Init(int index, std::vector<Tile*> layerTiles);
    // The first tile of the layer whose ground is (x, y), or null.
    Tile* Item(int x, int y) const;
    std::vector<Tile*> GetRemainTiles() const;
    std::vector<Tile*> GetMatchableTiles() const;
    bool IsAllTileMatched() const;

    std::vector<Tile*>& Tiles() { return tiles; }
    const std::vector<Tile*>& Tiles() const { return tiles; }
    int32_t LayerIndex() const { return layerIndex; }

    std::vector<Tile*> tiles;
    int32_t layerIndex = -1;
};
