#pragma once
// The tiles of one level: its layout with the level's designed faces put in, in the order the data file lists
// them, and the fixed-width tile strings of the file (pack levels IIMMXXYYLL, daily levels IIXXYYLL).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board_rules/IBoardRandom.h"
#include "board_rules/Tile.h"
#include "tools/data_compiler/ContentModel.h"

namespace content {

class LevelTiles {
public:
    static constexpr int kGoldFace = 99;

    // The face a layout character stands for: 0 for a placeholder ('o', 'm'), 99 gold ('g'), the baby-bird
    // blocks of side 2, 4, 5 and 6 ('2' 98, '4' 97, '5' 96, '6' 95); -1 for a designed slot letter.
    static int FaceOfSymbol(char symbol);

    // The level's tiles; a slot letter without a face in the level gets face 0 (the checks report it).
    static std::vector<TileRecord> Build(const LevelSource& level, const Layout& layout);

    static std::string TileString(const TileRecord& tile, bool daily);

    // The cells the ground layer's tiles (layer 0) cover, a baby-bird block its whole square, moved so that the
    // lowest covered column and row are 0: the board's silhouette. Sorted, without repeats.
    static std::vector<std::pair<int, int>> GroundCells(const std::vector<LayoutTile>& tiles);

    // Board tiles for the free-tile rule, one per record in the same order, no listener.
    static std::vector<std::unique_ptr<Tile>> MakeBoard(const std::vector<TileRecord>& records);

    // A board with its tiles sorted the way the deal sees them: every tile, the designed ones (faces 1 to 89)
    // and the number of placeholders (face 0).
    struct SortedBoard {
        std::vector<std::unique_ptr<Tile>> owned;
        std::vector<Tile*> tiles;
        std::vector<Tile*> designed;
        int placeholders = 0;
    };
    static SortedBoard MakeSortedBoard(const std::vector<TileRecord>& records);
    // As the level does before its deal: each designed face goes to the next placeholder in list order, the face
    // drawn at random among those left, while designed faces remain. Empties board.designed.
    static void GiveDesignedPartners(SortedBoard& board, IBoardRandom& random);
};

} // namespace content
