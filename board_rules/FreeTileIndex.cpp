/*
 * Turns the geometry of a board into index lists once, so that later queries read only tile
 * states. The constructor appends the neighbours of each tile to one shared array as three
 * adjoining ranges (cover, left, right), and IsFree walks those ranges. The dependents lists hold
 * the same links in reverse.
 */
#include "board_rules/FreeTileIndex.h"

#include <unordered_map>

#include "board_rules/TileUtil.h"

FreeTileIndex::FreeTileIndex(std::span<Tile* const> boardTiles)
    : tiles(boardTiles.begin(), boardTiles.end()), covers(tiles.size()), left(tiles.size()), right(tiles.size()),
      atLeftEdge(tiles.size()), dependents(tiles.size()) {
    std::unordered_map<const Tile*, uint32_t> indexOf;
    for (uint32_t i = 0; i < tiles.size(); ++i) {
        indexOf.emplace(tiles[i], i);
    }
    // Links the neighbour found in the given column for each row of the tile. A neighbour found
    // for two rows is linked twice, which does not change the result of AllMatched.
    auto addSide = [&](const Tile& tile, int column) {
        Range range{static_cast<uint32_t>(links.size()), 0};
        const Point ground = tile.Ground();
        for (int row = 0; row < tile.BoundScale(); ++row) {
            const Tile* neighbour = TileUtil::GetTileWithPos(tiles, tile.LayerIndex(), Point(column, ground.y + row));
            if (neighbour != nullptr) {
                links.push_back(indexOf.at(neighbour));
            }
        }
        range.end = static_cast<uint32_t>(links.size());
        return range;
    };
    for (uint32_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = *tiles[i];
        Range cover{static_cast<uint32_t>(links.size()), 0};
        for (uint32_t j = 0; j < tiles.size(); ++j) {
            if (tiles[j]->LayerIndex() > tile.LayerIndex() && tiles[j]->Overlaps(tile)) {
                links.push_back(j);
            }
        }
        cover.end = static_cast<uint32_t>(links.size());
        covers[i] = cover;
        atLeftEdge[i] = tile.Ground().x < 2;
        left[i] = addSide(tile, tile.Ground().x - 1);
        right[i] = addSide(tile, tile.Ground().x + tile.BoundScale());
        // The three ranges were appended back to back, so one walk from cover.begin to the end of
        // the right range meets every link of tile i. Because i only grows, comparing with the
        // last entry is enough to keep a list free of duplicates.
        for (uint32_t k = cover.begin; k < right[i].end; ++k) {
            std::vector<uint32_t>& list = dependents[links[k]];
            if (list.empty() || list.back() != i) {
                list.push_back(i);
            }
        }
    }
}

bool FreeTileIndex::AllMatched(Range range) const {
    for (uint32_t k = range.begin; k < range.end; ++k) {
        if (tiles[links[k]]->State() != Tile::TileState::MATCHED) {
            return false;
        }
    }
    return true;
}

bool FreeTileIndex::IsFree(size_t i) const {
    if (!AllMatched(covers[i])) {
        return false;
    }
    // An empty range counts as matched, so a side without neighbours is open. A tile with x below
    // 2 is open on the left whatever its left range holds.
    return atLeftEdge[i] || AllMatched(left[i]) || AllMatched(right[i]);
}
