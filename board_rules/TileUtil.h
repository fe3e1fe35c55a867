#pragma once
// The two rules of the game over any list of tiles (the real board or a simulated copy):
// when a tile is free, and when two tiles form a pair; plus the cell lookups they use.
#include <span>
#include <vector>

#include "board_rules/Tile.h"

class TileUtil {
public:
    // Free: nothing unmatched on any higher layer covers one of its cells, and its left or right side is open.
    static bool IsTileMatchable(std::span<Tile* const> tiles, const Tile& tile);
    // Both MATCHABLE and t2 a partner of t1 (same face for a normal t1, same kind otherwise).
    static bool IsTwoTileMatchable(const Tile& t1, const Tile& t2);
    static bool IsPartner(const Tile& a, const Tile& b);
    static std::vector<Tile*> GetTilesWithPos(std::span<Tile* const> tiles, Point cell);
    static Tile* GetTileWithPos(std::span<Tile* const> tiles, Point cell);
    static Tile* GetTileWithPos(std::span<Tile* const> tiles, int layer, Point cell);
    static bool HasBelowTiles(std::span<Tile* const> tiles, const Tile& tile);

private:
    // True when, for every row of the tile, the first same-layer tile covering column x is absent or matched.
    static bool IsSideOpen(std::span<Tile* const> tiles, const Tile& tile, int column);
};
