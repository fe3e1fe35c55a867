// The cost of dealing a 144-tile board and of one free-tile evaluation pass over it.
#include <benchmark/benchmark.h>

#include "board_rules/BoardRandom.h"
#include "board_rules/FreeTileIndex.h"
#include "board_rules/Level.h"
#include "board_rules/TileUtil.h"
#include "tests/support/BoardFixtures.h"

namespace {

void BM_Deal144(benchmark::State& state) {
    RecordingBoardLog log;
    BoardRandom random(42);
    Level level({random, log});
    const std::vector<TileSpec> specs = BoardFixtures::Turtle();
    const std::vector<int> pool = level.StandardPool();
    for (auto _ : state) {
        Board board(specs);
        BoardFixtures::Deal(level, board, pool, 144);
        benchmark::DoNotOptimize(board.tiles.data());
    }
}
BENCHMARK(BM_Deal144)->Unit(benchmark::kMicrosecond);

// The rules engine's evaluation: every tile's free state by the rule over the whole board.
void BM_FreeTilePass144(benchmark::State& state) {
    Board board(BoardFixtures::Turtle());
    for (auto _ : state) {
        for (Tile* tile : board.tiles) {
            tile->SetMatchable(TileUtil::IsTileMatchable(board.tiles, *tile));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreeTilePass144)->Unit(benchmark::kMicrosecond);

// The same pass through the precomputed index that the deal simulation uses.
void BM_FreeTileIndexPass144(benchmark::State& state) {
    Board board(BoardFixtures::Turtle());
    const FreeTileIndex index(board.tiles);
    for (auto _ : state) {
        for (size_t i = 0; i < index.Count(); ++i) {
            index.At(i).SetMatchable(index.IsFree(i));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreeTileIndexPass144)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
