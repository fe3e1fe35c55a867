#include "tests/support/BoardFixtures.h"

#include <algorithm>

#include "board_rules/TileUtil.h"

Board::Board(const std::vector<TileSpec>& specs) {
    for (const TileSpec& entry : specs) {
        auto tile = std::make_unique<Tile>();
        tile->Init(entry.face, Point(entry.x, entry.y), entry.layer, nullptr);
        tiles.push_back(tile.get());
        owned.push_back(std::move(tile));
    }
}

int Board::CountFace(int face) const {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [face](const Tile* tile) { return tile->ImageIndex() == face; }));
}

namespace BoardFixtures {

namespace {
// A rectangle of tiles, columns and rows counted in tiles from the cell (x, y).
void AddBlock(std::vector<TileSpec>& specs, int x, int y, int columns, int rows, int layer, int face = 0) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            specs.push_back({face, x + 2 * column, y + 2 * row, layer});
        }
    }
}
} // namespace

std::vector<TileSpec> Turtle() {
    std::vector<TileSpec> specs;
    const int widths[] = {12, 8, 10, 12, 12, 10, 8, 12};
    for (int row = 0; row < 8; ++row) {
        const int width = widths[row];
        AddBlock(specs, 4 + (12 - width), 2 * row, width, 1, 0);
    }
    // Wings beside the middle rows, half a tile down between rows 3 and 4.
    specs.push_back({0, 2, 7, 0});
    specs.push_back({0, 0, 7, 0});
    specs.push_back({0, 28, 7, 0});
    specs.push_back({0, 30, 7, 0});
    AddBlock(specs, 10, 2, 6, 6, 1);
    AddBlock(specs, 12, 4, 4, 4, 2);
    AddBlock(specs, 14, 6, 2, 2, 3);
    return specs;
}

std::vector<TileSpec> Pyramid() {
    std::vector<TileSpec> specs;
    for (int layer = 0; layer < 5; ++layer) {
        const int side = 6 - layer;
        AddBlock(specs, layer, layer, side, side, layer);
    }
    return specs;
}

std::vector<TileSpec> GoldAndBird() {
    std::vector<TileSpec> specs;
    AddBlock(specs, 2, 0, 8, 5, 0);
    // Gold tiles: two at the ends of the base's first row, two on top of the base's right half.
    specs.push_back({99, 0, 0, 0});
    specs.push_back({99, 18, 0, 0});
    specs.push_back({99, 14, 4, 1});
    specs.push_back({99, 16, 4, 1});
    // The 5 x 5 block lies over the left half of the base's middle rows.
    specs.push_back({96, 4, 3, 1});
    AddBlock(specs, 12, 8, 4, 1, 1);
    // Two on the third layer: one holds the block back, one lies on the row above the base's last row.
    specs.push_back({0, 6, 4, 2});
    specs.push_back({0, 16, 8, 2});
    return specs;
}

std::vector<TileSpec> Designed() {
    std::vector<TileSpec> specs;
    AddBlock(specs, 2, 0, 10, 6, 0);
    // The first six placeholders (the base's first row) took the designed faces of the upper layer.
    const int designed[] = {12, 12, 36, 5, 30, 40};
    for (int i = 0; i < 6; ++i) {
        specs[static_cast<size_t>(i)].face = designed[i];
    }
    specs.push_back({12, 6, 4, 1});
    specs.push_back({12, 8, 4, 1});
    specs.push_back({36, 10, 4, 1});
    specs.push_back({5, 12, 4, 1});
    specs.push_back({30, 6, 6, 1});
    specs.push_back({40, 14, 6, 1});
    AddBlock(specs, 8, 6, 3, 1, 1);
    specs.push_back({0, 16, 4, 1});
    return specs;
}

int PlaceholderCount(const std::vector<TileSpec>& specs) {
    int count = 0;
    for (const TileSpec& entry : specs) {
        count += entry.face == 0 ? 1 : 0;
    }
    return count;
}

void Deal(Level& level, Board& board, const std::vector<int>& pool, int count) {
    const std::vector<std::unique_ptr<Tile>> copies = level.GenerateRandomTileSet(board.tiles, pool, count);
    std::vector<Tile*> copyList;
    for (const auto& copy : copies) {
        copyList.push_back(copy.get());
    }
    for (Tile* tile : board.tiles) {
        if (tile->ImageIndex() != 0) {
            continue;
        }
        const Tile* copy = TileUtil::GetTileWithPos(copyList, tile->LayerIndex(), tile->Ground());
        if (copy != nullptr) {
            tile->Init(copy->ImageIndex(), tile->Ground(), tile->LayerIndex(), tile->listener);
        }
    }
}

} // namespace BoardFixtures
