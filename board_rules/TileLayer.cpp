/*
 * Holds the tiles of one layer and answers each query by scanning them, so an answer reflects
 * their states at that moment. The returned lists are separate copies of the pointers and do not
 * shrink when a tile is matched later.
 */
#include "board_rules/TileLayer.h"

#include <algorithm>

void TileLayer::Init(int index, std::vector<Tile*> layerTiles) {
    tiles.clear();
    tiles = std::move(layerTiles);
    layerIndex = index;
}

Tile* TileLayer::Item(int x, int y) const {
    const Point ground(x, y);
    for (Tile* tile : tiles) {
        // The state is not checked, so a matched tile is found as well.
        if (tile->Ground() == ground) {
            return tile;
        }
    }
    return nullptr;
}

std::vector<Tile*> TileLayer::GetRemainTiles() const {
    std::vector<Tile*> result;
    std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(result),
                 [](const Tile* tile) { return tile->State() != Tile::TileState::MATCHED; });
    return result;
}

std::vector<Tile*> TileLayer::GetMatchableTiles() const {
    std::vector<Tile*> result;
    std::copy_if(tiles.begin(), tiles.end(), std::back_inserter(result),
                 [](const Tile* tile) { return tile->State() == Tile::TileState::MATCHABLE; });
    return result;
}

// An empty layer counts as fully matched.
bool TileLayer::IsAllTileMatched() const {
    return std::all_of(tiles.begin(), tiles.end(),
                       [](const Tile* tile) { return tile->State() == Tile::TileState::MATCHED; });
}
