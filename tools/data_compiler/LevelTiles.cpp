/*
 * Turns a level and its layout into tile records, and those records into file strings or board
 * tiles. Build makes the records that TileString and MakeBoard take; MakeSortedBoard sorts the
 * result of MakeBoard into lists, and GiveDesignedPartners then changes that board in place.
 * GroundCells works from the layout tiles alone. Nothing is kept between calls.
 */
#include "tools/data_compiler/LevelTiles.h"

#include <algorithm>
#include <cstdio>

namespace content {

int LevelTiles::FaceOfSymbol(char symbol) {
    switch (symbol) {
    case 'o':
    case 'm':
        return 0;
    case 'g':
        return kGoldFace;
    case '2':
        return 98;
    case '4':
        return 97;
    case '5':
        return 96;
    case '6':
        return 95;
    default:
        return -1;
    }
}

std::vector<TileRecord> LevelTiles::Build(const LevelSource& level, const Layout& layout) {
    std::vector<TileRecord> records;
    records.reserve(layout.tiles.size());
    for (const LayoutTile& tile : layout.tiles) {
        TileRecord record;
        record.face = FaceOfSymbol(tile.symbol);
        if (record.face < 0) {
            // Only a symbol without a fixed face is looked up here, so a level cannot replace the
            // face of 'o', 'm', 'g' or a block digit.
            const auto designed = level.faces.find(tile.symbol);
            record.face = designed == level.faces.end() ? 0 : designed->second;
        }
        // 'm' and 'o' both have face 0, so once the symbol is dropped this flag alone tells them
        // apart.
        record.memory = tile.symbol == 'm';
        record.x = tile.x;
        record.y = tile.y;
        record.layer = tile.layer;
        records.push_back(record);
    }
    return records;
}

std::string LevelTiles::TileString(const TileRecord& tile, bool daily) {
    // Five two-digit fields and the terminator need 11 bytes. The width is fixed only for values
    // from 0 to 99: face 7, memory, x 4, y 12, layer 1 gives "0701041201", or "07041201" for a
    // daily level.
    char text[16];
    if (daily) {
        std::snprintf(text, sizeof text, "%02d%02d%02d%02d", tile.face, tile.x, tile.y, tile.layer);
    } else {
        std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", tile.face, tile.memory ? 1 : 0, tile.x, tile.y,
                      tile.layer);
    }
    return text;
}

std::vector<std::pair<int, int>> LevelTiles::GroundCells(const std::vector<LayoutTile>& tiles) {
    std::vector<std::pair<int, int>> cells;
    for (const LayoutTile& tile : tiles) {
        if (tile.layer != 0) {
            continue;
        }
        const int side = Tile::BoundScaleOfFace(FaceOfSymbol(tile.symbol));
        for (int dy = 0; dy < side; ++dy) {
            for (int dx = 0; dx < side; ++dx) {
                cells.emplace_back(tile.x + dx, tile.y + dy);
            }
        }
    }
    // The search for the minimum starts from front(), which needs at least one cell.
    if (cells.empty()) {
        return cells;
    }
    int minX = cells.front().first;
    int minY = cells.front().second;
    for (const auto& [x, y] : cells) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    for (auto& [x, y] : cells) {
        x -= minX;
        y -= minY;
    }
    // unique drops only neighbouring repeats, so the sort must come first.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

std::vector<std::unique_ptr<Tile>> LevelTiles::MakeBoard(const std::vector<TileRecord>& records) {
    std::vector<std::unique_ptr<Tile>> board;
    board.reserve(records.size());
    for (const TileRecord& record : records) {
        auto tile = std::make_unique<Tile>();
        tile->Init(record.face, Point(record.x, record.y), record.layer, nullptr);
        tile->SetIsMemorialTile(record.memory);
        board.push_back(std::move(tile));
    }
    return board;
}

LevelTiles::SortedBoard LevelTiles::MakeSortedBoard(const std::vector<TileRecord>& records) {
    SortedBoard board;
    // The tiles live on the heap, so the raw pointers in the lists stay valid when the board is
    // moved.
    board.owned = MakeBoard(records);
    for (const auto& tile : board.owned) {
        board.tiles.push_back(tile.get());
        // Faces from 90 up, such as gold and blocks, go into the full list only.
        if (tile->ImageIndex() == 0)
            ++board.placeholders;
        else if (tile->ImageIndex() < 90)
            board.designed.push_back(tile.get());
    }
    return board;
}

void LevelTiles::GiveDesignedPartners(SortedBoard& board, IBoardRandom& random) {
    for (Tile* tile : board.tiles) {
        if (board.designed.empty())
            break;
        if (tile->ImageIndex() != 0)
            continue;
        // k indexes the list, so this relies on Range leaving out its upper bound.
        const int k = random.Range(0, static_cast<int>(board.designed.size()));
        // Init gives the tile its new face at the same place and layer; the erase then keeps a
        // designed face from being handed out twice.
        tile->Init(board.designed[static_cast<size_t>(k)]->ImageIndex(), tile->Ground(), tile->LayerIndex(), nullptr);
        board.designed.erase(board.designed.begin() + k);
    }
}

} // namespace content
