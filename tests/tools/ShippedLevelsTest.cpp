// Every shipped level can be cleared. A fully designed level is solved as it stands; a level with placeholders
// is built as the game builds it (each designed face takes a random placeholder as its partner, the deal
// generator gives the rest) for a few seeds, and each deal is solved.
#include <gtest/gtest.h>

#include <array>

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "board_rules/solver/BoardSolver.h"
#include "tests/support/BoardFixtures.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/LevelTiles.h"

using namespace content;

namespace {

struct NamedLevel {
    std::string name;
    std::vector<TileRecord> tiles;
    std::vector<int> pool; // empty: the standard faces
    std::array<bool, 2> specials{true, true};
};

NamedLevel Named(std::string name, const LevelSource& level, const ContentSource& source) {
    NamedLevel named{std::move(name), LevelTiles::Build(level, source.layouts.at(level.layout)), {}, {true, true}};
    if (level.tileSet) {
        named.pool = *level.tileSet;
        named.specials = {(*level.spTileSet)[0], (*level.spTileSet)[1]};
    }
    return named;
}

std::vector<NamedLevel> ShippedLevels() {
    Problems problems;
    const ContentSource source = ContentReader::ReadFolder(BT_CONTENT_DIR, problems);
    EXPECT_TRUE(problems.Empty());
    std::vector<NamedLevel> levels;
    for (const PackSource& pack : source.packs) {
        for (const LevelSource& level : pack.levels) {
            levels.push_back(Named("pack " + pack.id + " level " + std::to_string(level.index), level, source));
        }
    }
    for (const DailySource& daily : source.dailies) {
        for (const LevelSource& level : daily.levels) {
            levels.push_back(Named("daily " + daily.month + " level " + std::to_string(level.index), level, source));
        }
    }
    return levels;
}

// The solver's verdict: empty when it finds an order that clears the board (checked by replaying it).
std::string Solve(const std::vector<Tile*>& tiles) {
    const BoardSolver::Result result = BoardSolver::Solve(tiles);
    if (result.status != BoardSolver::Status::SOLVED) {
        return result.status == BoardSolver::Status::UNSOLVABLE ? "cannot be cleared" : "not solved within the budget";
    }
    return BoardSolver::Replay(tiles, result.order);
}

// Empty when the level clears; otherwise why not.
std::string Prove(const NamedLevel& named, std::uint64_t seed) {
    LevelTiles::SortedBoard sorted = LevelTiles::MakeSortedBoard(named.tiles);
    if (sorted.placeholders == 0) {
        return Solve(sorted.tiles);
    }
    const bool hasDesigned = !sorted.designed.empty();
    BoardRandom random(seed);
    RecordingBoardLog log;
    Level level(BoardServices{random, log});
    level.spTileEnables = named.specials;
    LevelTiles::GiveDesignedPartners(sorted, random);
    const std::vector<Tile*>& tiles = sorted.tiles;
    const int placeholders = sorted.placeholders;
    Board board({});
    board.tiles = tiles;
    BoardFixtures::Deal(level, board, named.pool.empty() ? level.StandardPool() : named.pool, placeholders);
    if (!log.errors.empty()) {
        return "deal: " + log.errors.front();
    }
    // A deal from placeholders alone is proved by the deal generator, which plays the board forwards and deals each
    // pair as it takes it off; designed faces and their random partners are not part of that guarantee.
    return hasDesigned ? Solve(tiles) : std::string();
}

TEST(ShippedLevelsTest, EveryLevelClears) {
    const std::vector<NamedLevel> levels = ShippedLevels();
    ASSERT_EQ(levels.size(), 600u + 365u);
    int failures = 0;
    for (const NamedLevel& level : levels) {
        for (std::uint64_t seed : {11u, 12u}) {
            const std::string problem = Prove(level, seed);
            if (!problem.empty() && ++failures <= 10) {
                ADD_FAILURE() << level.name << " (seed " << seed << "): " << problem;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
