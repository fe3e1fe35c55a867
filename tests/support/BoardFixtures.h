#pragma once
// Layouts of our own for the board tests and benchmarks, and a small owner of their tiles.
#include <memory>
#include <string>
#include <vector>

#include "board_rules/IBoardLog.h"
#include "board_rules/Level.h"
#include "board_rules/Tile.h"

struct TileSpec {
    int face = 0;
    int x = 0;
    int y = 0;
    int layer = 0;
};

// Owns the tiles of a layout, in layout order, initialised without a listener.
struct Board {
    explicit Board(const std::vector<TileSpec>& specs);
    std::vector<std::unique_ptr<Tile>> owned;
    std::vector<Tile*> tiles;

    int CountFace(int face) const;
};

// Keeps every line for the test to read.
class RecordingBoardLog : public IBoardLog {
public:
    void Info(std::string_view text) override { infos.emplace_back(text); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

namespace BoardFixtures {
// 144 placeholders on four layers: a wide base with wings, and three smaller layers above.
std::vector<TileSpec> Turtle();
// 90 placeholders: squares of 6, 5, 4, 3 and 2 tiles, each layer half a tile in from the one below.
std::vector<TileSpec> Pyramid();
// Placeholders with four gold tiles and a 5 x 5 baby-bird block lying over part of the base.
std::vector<TileSpec> GoldAndBird();
// Placeholders with six designed faces on the upper layer; the first six placeholders in list order
// carry their partners' faces, as level construction leaves them (the generator is told 6 more).
std::vector<TileSpec> Designed();
// The number of face-0 tiles of a layout.
int PlaceholderCount(const std::vector<TileSpec>& specs);

// Runs the deal generator on the board and gives every face-0 tile the face of its copy, as level
// construction does.
void Deal(Level& level, Board& board, const std::vector<int>& pool, int count);
} // namespace BoardFixtures
