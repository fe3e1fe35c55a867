/*
 * Decides which tiles are free and which belong together by scanning the list it is given, keeping
 * no state and changing no tile. IsTileMatchable works from covered cells and matched states,
 * while IsTwoTileMatchable relies on the free state stored in each tile, so that state has to be
 * brought up to date after a removal before pairs are tested.
 */
#include "board_rules/TileUtil.h"

namespace {
bool IsMatched(const Tile& tile) { return tile.State() == Tile::TileState::MATCHED; }
} // namespace

// One unmatched neighbour in one row closes the side. A tile of side 2 at (4, 6) is tested at rows
// 6 and 7, in column 3 for the left and column 6 for the right.
bool TileUtil::IsSideOpen(std::span<Tile* const> tiles, const Tile& tile, int column) {
    const Point ground = tile.Ground();
    for (int row = 0; row < tile.BoundScale(); ++row) {
        const Tile* neighbour = GetTileWithPos(tiles, tile.LayerIndex(), Point(column, ground.y + row));
        if (neighbour != nullptr && !IsMatched(*neighbour)) {
            return false;
        }
    }
    return true;
}

bool TileUtil::IsTileMatchable(std::span<Tile* const> tiles, const Tile& tile) {
    const int layer = tile.LayerIndex();
    for (const Tile* other : tiles) {
        if (other->LayerIndex() > layer && !IsMatched(*other) && other->Overlaps(tile)) {
            return false;
        }
    }
    const Point ground = tile.Ground();
    // At column 0 or 1 the left side counts as open without looking for a neighbour.
    if (ground.x < 2) {
        return true;
    }
    if (IsSideOpen(tiles, tile, ground.x - 1)) {
        return true;
    }
    return IsSideOpen(tiles, tile, ground.x + tile.BoundScale());
}

bool TileUtil::IsPartner(const Tile& a, const Tile& b) {
    // Normal tiles need the same face; other kinds pair across faces, so seasons 35 and 38 are
    // partners although their faces differ.
    if (a.Type() == Tile::TileType::NORMAL) {
        return a.ImageIndex() == b.ImageIndex();
    }
    return a.Type() == b.Type();
}

bool TileUtil::IsTwoTileMatchable(const Tile& t1, const Tile& t2) {
    if (t1.State() != Tile::TileState::MATCHABLE || t2.State() != Tile::TileState::MATCHABLE) {
        return false;
    }
    return IsPartner(t1, t2);
}

std::vector<Tile*> TileUtil::GetTilesWithPos(std::span<Tile* const> tiles, Point cell) {
    std::vector<Tile*> result;
    for (Tile* tile : tiles) {
        if (tile->ContainPoint(cell)) {
            result.push_back(tile);
        }
    }
    return result;
}

Tile* TileUtil::GetTileWithPos(std::span<Tile* const> tiles, Point cell) {
    for (Tile* tile : tiles) {
        if (tile->ContainPoint(cell)) {
            return tile;
        }
    }
    return nullptr;
}

Tile* TileUtil::GetTileWithPos(std::span<Tile* const> tiles, int layer, Point cell) {
    for (Tile* tile : tiles) {
        if (tile->LayerIndex() == layer && tile->ContainPoint(cell)) {
            return tile;
        }
    }
    return nullptr;
}

bool TileUtil::HasBelowTiles(std::span<Tile* const> tiles, const Tile& tile) {
    if (tile.LayerIndex() == 0) {
        return false;
    }
    for (const Tile* other : tiles) {
        // Matched tiles below count too, since the state is not checked.
        if (other->LayerIndex() < tile.LayerIndex() && other->Overlaps(tile)) {
            return true;
        }
    }
    return false;
}
