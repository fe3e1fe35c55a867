/*
 * Checks which tiles are free, which two make a pair and which tiles lie on a cell, using boards
 * built from short specs of face, x, y and layer. The free rule has two implementations, TileUtil
 * and FreeTileIndex, and the tests hold both to the same answers. The index is asked by a tile's
 * position in the list it was built from, so that order has to stay the same between building and
 * asking.
 */
#include "board_rules/TileUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board_rules/FreeTileIndex.h"
#include "tests/support/BoardFixtures.h"

namespace {

struct FreeCase {
    const char* name;
    std::vector<TileSpec> tiles; // the first tile is the one asked about
    // Positions in the tiles list, not faces, of those taken off before asking.
    std::set<size_t> matched;
    bool free;
};

} // namespace

// A tile is free when no unmatched tile on any higher layer shares a cell with it, and its left or
// right side has no unmatched neighbour on its own layer.
TEST(TileUtilTest, FreeTileRule) {
    // Touching along one row closes a side. The tile at 6,4 covers columns 6 and 7 and rows 4 and
    // 5; a neighbour at 4,5 meets it in row 5 and one at 8,3 in row 4, so both sides are closed.
    // The 6x6 block at 4,0 reaches column 9 and row 5, so a neighbour at 2,5 closes its left side
    // through the last row alone.
    const FreeCase cases[] = {
        {"alone", {{1, 6, 4, 0}}, {}, true},
        {"covered two layers up only", {{1, 6, 4, 0}, {2, 6, 4, 2}, {3, 2, 4, 0}, {4, 8, 4, 0}}, {}, false},
        {"covered by one corner", {{1, 6, 4, 0}, {2, 7, 5, 1}}, {}, false},
        {"only cover matched", {{1, 6, 4, 0}, {2, 6, 4, 1}}, {1}, true},
        {"cover on the same layer does not count", {{1, 6, 4, 1}, {2, 6, 4, 0}}, {}, true},
        {"left edge x 0 with a right neighbour", {{1, 0, 4, 0}, {2, 2, 4, 0}}, {}, true},
        {"left edge x 1 with a right neighbour", {{1, 1, 4, 0}, {2, 3, 4, 0}}, {}, true},
        {"left edge covered", {{1, 0, 4, 0}, {2, 0, 4, 1}}, {}, false},
        {"both sides closed by half-tile neighbours", {{1, 6, 4, 0}, {2, 4, 5, 0}, {3, 8, 3, 0}}, {}, false},
        {"right half-tile neighbour matched", {{1, 6, 4, 0}, {2, 4, 5, 0}, {3, 8, 3, 0}}, {2}, true},
        {"left neighbour only", {{1, 6, 4, 0}, {2, 4, 4, 0}}, {}, true},
        {"gap of one cell column on the left", {{1, 6, 4, 0}, {2, 3, 4, 0}, {3, 8, 4, 0}}, {}, true},
        {"neighbours on another layer never close a side", {{1, 6, 4, 1}, {2, 4, 4, 0}, {3, 8, 4, 0}}, {}, true},
        {"6x6 block with the left column open", {{95, 4, 0, 0}, {2, 10, 5, 0}}, {}, true},
        {"6x6 block closed on both sides at the last row",
         {{95, 4, 0, 0}, {2, 10, 0, 0}, {3, 2, 5, 0}},
         {},
         false},
        {"6x6 block covered on its last cell", {{95, 4, 0, 0}, {2, 9, 5, 1}}, {}, false},
    };
    for (const FreeCase& c : cases) {
        Board board(c.tiles);
        for (size_t i : c.matched) {
            // Match would leave a blocked tile on the board, so the case forces it off.
            board.tiles[i]->ForceMatched();
        }
        EXPECT_EQ(TileUtil::IsTileMatchable(board.tiles, *board.tiles[0]), c.free) << c.name;
        EXPECT_EQ(FreeTileIndex(board.tiles).IsFree(0), c.free) << c.name;
    }
}

TEST(TileUtilTest, PairRule) {
    struct PairCase {
        int face1;
        int face2;
        bool pair;
    };
    // Seasons (35 to 38), flowers (39 to 42) and baby birds pair within their kind whatever the
    // face, so 36 goes with 38 but not with 40. Other tiles need the same face.
    const PairCase cases[] = {
        {36, 38, true}, {36, 40, false}, {39, 42, true}, {12, 12, true},  {12, 13, false},
        {99, 99, true}, {35, 35, true},  {95, 98, true}, {99, 12, false}, {12, 99, false},
    };
    for (const PairCase& c : cases) {
        Tile a, b;
        a.Init(c.face1, Point(0, 0), 0, nullptr);
        b.Init(c.face2, Point(4, 0), 0, nullptr);
        // There is no board here to work out who is free, so both are set by hand; a pair needs
        // both tiles free.
        a.SetMatchable(true);
        b.SetMatchable(true);
        EXPECT_EQ(TileUtil::IsTwoTileMatchable(a, b), c.pair) << c.face1 << " and " << c.face2;
        b.SetMatchable(false);
        EXPECT_FALSE(TileUtil::IsTwoTileMatchable(a, b)) << "blocked " << c.face2;
    }
}

TEST(TileUtilTest, CellLookups) {
    // The first three tiles all cover cell 1,1, each on its own layer: the second spans columns
    // and rows 1 to 2, the other two 0 to 1. The fourth stands apart at column 4.
    Board board({{1, 0, 0, 0}, {2, 1, 1, 1}, {3, 0, 0, 2}, {4, 4, 0, 0}});
    const Point cell(1, 1);
    EXPECT_EQ(TileUtil::GetTilesWithPos(board.tiles, cell),
              (std::vector<Tile*>{board.tiles[0], board.tiles[1], board.tiles[2]}));
    // Without a layer argument one tile is returned, here the one both listed first and lying
    // lowest.
    EXPECT_EQ(TileUtil::GetTileWithPos(board.tiles, cell), board.tiles[0]);
    EXPECT_EQ(TileUtil::GetTileWithPos(board.tiles, 2, cell), board.tiles[2]);
    EXPECT_EQ(TileUtil::GetTileWithPos(board.tiles, 3, cell), nullptr);
    EXPECT_TRUE(TileUtil::GetTilesWithPos(board.tiles, Point(3, 3)).empty());

    board.tiles[0]->ForceMatched();
    EXPECT_FALSE(TileUtil::HasBelowTiles(board.tiles, *board.tiles[0]));
    EXPECT_TRUE(TileUtil::HasBelowTiles(board.tiles, *board.tiles[2])); // over a matched tile still counts
    EXPECT_FALSE(TileUtil::HasBelowTiles(board.tiles, *board.tiles[3]));
    Tile floating;
    floating.Init(5, Point(10, 10), 2, nullptr);
    EXPECT_FALSE(TileUtil::HasBelowTiles(board.tiles, floating));
}

// The precomputed index must answer exactly as the rule, whatever has been taken off.
TEST(TileUtilTest, IndexAgreesWithTheRuleOnRandomPositions) {
    for (const auto& specs : {BoardFixtures::Turtle(), BoardFixtures::GoldAndBird(), BoardFixtures::Designed()}) {
        Board board(specs);
        // Built once, before any tile is taken off, so its answers must follow each tile's current
        // state and not the state at building time.
        const FreeTileIndex index(board.tiles);
        // The fixed seed makes a failure repeatable. The generator runs on through all fifty
        // rounds, so each round takes off a different set.
        std::mt19937 random(7);
        for (int round = 0; round < 50; ++round) {
            for (Tile* tile : board.tiles) {
                // Brings back the tiles matched in the round before; without it the board would
                // only get emptier. About a third are then taken off, covered ones too, which
                // reaches positions that normal play would not.
                tile->Reset();
                if (random() % 3 == 0) {
                    tile->ForceMatched();
                }
            }
            for (size_t i = 0; i < board.tiles.size(); ++i) {
                ASSERT_EQ(index.IsFree(i), TileUtil::IsTileMatchable(board.tiles, *board.tiles[i]))
                    << "tile " << i << " round " << round;
            }
        }
    }
}
