#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "board_rules/TileUtil.h"
#include "board_rules/solver/BoardSolver.h"
#include "tests/support/BoardFixtures.h"

namespace {

bool IsSeason(int face) { return face >= 35 && face <= 38; }
bool IsFlower(int face) { return face >= 39 && face <= 42; }

struct Counts {
    int normal = 0;
    int seasons = 0;
    int flowers = 0;
};

Counts CountKinds(const std::vector<int>& faces) {
    Counts counts;
    for (int face : faces) {
        counts.seasons += IsSeason(face) ? 1 : 0;
        counts.flowers += IsFlower(face) ? 1 : 0;
        counts.normal += (!IsSeason(face) && !IsFlower(face)) ? 1 : 0;
    }
    return counts;
}

// Every partner class of the board holds an even number of tiles, and no placeholder is left.
// Baby birds leave on their own and need no partner.
void ExpectPairConsistent(const Board& board) {
    std::map<int, int> classes;
    for (const Tile* tile : board.tiles) {
        ASSERT_NE(tile->ImageIndex(), 0) << "undealt tile at " << tile->Ground().ToString();
        if (tile->Type() == Tile::TileType::BABYBIRD) {
            continue;
        }
        ++classes[tile->Type() == Tile::TileType::NORMAL ? tile->ImageIndex() : -static_cast<int>(tile->Type())];
    }
    for (const auto& [cls, count] : classes) {
        EXPECT_EQ(count % 2, 0) << "class " << cls;
    }
}

class DealTest : public ::testing::Test {
protected:
    RecordingBoardLog log;
};

} // namespace

TEST_F(DealTest, FaceListFor144Placeholders) {
    BoardRandom random(11);
    Level level({random, log});
    const std::vector<int> faces = level.GetRandomTileIndices(level.StandardPool(), 144);
    ASSERT_EQ(faces.size(), 72u);
    const Counts counts = CountKinds(faces);
    EXPECT_EQ(counts.seasons, 1);
    EXPECT_EQ(counts.flowers, 1);
    std::map<int, int> perFace;
    for (int face : faces) {
        if (!IsSeason(face) && !IsFlower(face)) {
            ++perFace[face];
        }
    }
    // Two whole passes of the 34 faces, then two further different faces.
    ASSERT_EQ(perFace.size(), 34u);
    int thirds = 0;
    for (const auto& [face, count] : perFace) {
        EXPECT_TRUE(count == 2 || count == 3) << face;
        thirds += count == 3 ? 1 : 0;
    }
    EXPECT_EQ(thirds, 2);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DealTest, SpecialPairCounts) {
    BoardRandom random(3);
    Level level({random, log});
    const std::vector<int> pool = level.StandardPool();
    for (const auto& [count, specials] : std::vector<std::pair<int, int>>{{2, 1}, {49, 1}, {50, 1}, {100, 2},
                                                                          {150, 3}, {4999, 99}}) {
        const Counts counts = CountKinds(level.GetRandomTileIndices(pool, count));
        EXPECT_EQ(counts.seasons + counts.flowers, specials) << count;
        EXPECT_LE(std::abs(counts.seasons - counts.flowers), 1) << count;
    }
    // The single-precision product equals the count divided by 50 for every count below 5000.
    for (int count = 50; count < 5000; ++count) {
        ASSERT_EQ(static_cast<int>(static_cast<float>(count) * 0.02f), count / 50) << count;
    }
    // Two placeholders with specials off: one normal face from the pool.
    level.spTileEnables = {false, false};
    const std::vector<int> only = level.GetRandomTileIndices(std::vector<int>{7}, 2);
    EXPECT_EQ(only, std::vector<int>{7});
    // Seasons only: every special pair is a season pair.
    level.spTileEnables = {false, true};
    EXPECT_EQ(CountKinds(level.GetRandomTileIndices(pool, 150)).seasons, 3);
}

TEST_F(DealTest, SpecialPairsGetPartnersOfTheirKind) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
        BoardRandom random(seed);
        Level level({random, log});
        Board dealt({{0, 0, 0, 0}, {0, 4, 0, 0}});
        BoardFixtures::Deal(level, dealt, level.StandardPool(), 2);
        const int a = dealt.tiles[0]->ImageIndex();
        const int b = dealt.tiles[1]->ImageIndex();
        EXPECT_TRUE((IsSeason(a) && IsSeason(b)) || (IsFlower(a) && IsFlower(b))) << a << " " << b;
    }
}

// Two placeholders stacked on one cell and two others: the upper stacked one is always dealt with one
// of the others, the lower one with the last.
TEST_F(DealTest, StackedPlaceholdersAreDealtInPlayableOrder) {
    for (uint64_t seed = 0; seed < 100; ++seed) {
        BoardRandom random(seed);
        Level level({random, log});
        Board board({{0, 4, 0, 0}, {0, 4, 0, 1}, {0, 10, 0, 0}, {0, 16, 0, 0}});
        BoardFixtures::Deal(level, board, level.StandardPool(), 4);
        const Tile& lower = *board.tiles[0];
        const Tile& upper = *board.tiles[1];
        EXPECT_FALSE(TileUtil::IsPartner(upper, lower) && !TileUtil::IsPartner(upper, *board.tiles[2]) &&
                     !TileUtil::IsPartner(upper, *board.tiles[3]))
            << "seed " << seed;
        const BoardSolver::Result result = BoardSolver::Solve(board.tiles);
        EXPECT_EQ(result.status, BoardSolver::Status::SOLVED) << "seed " << seed;
    }
}

TEST_F(DealTest, EvaluationTakesGoldInPairsAndBirdsAtOnce) {
    BoardRandom random(1);
    Level level({random, log});
    // A lone free gold tile waits, so the placeholder under it stays blocked.
    Board lone({{0, 4, 0, 0}, {99, 4, 0, 1}, {0, 10, 0, 0}});
    std::vector<Tile*> removed = level.UpdateTileList(lone.tiles);
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(lone.tiles[1]->State(), Tile::TileState::MATCHABLE);
    EXPECT_EQ(lone.tiles[0]->State(), Tile::TileState::UNMATCHABLE);

    // A second free gold tile: both leave, and the placeholder under the first, earlier in the list,
    // is free in the same evaluation.
    Board twoGold({{0, 4, 0, 0}, {99, 4, 0, 1}, {0, 10, 0, 0}, {99, 20, 0, 0}});
    removed = level.UpdateTileList(twoGold.tiles);
    EXPECT_EQ(removed, (std::vector<Tile*>{twoGold.tiles[1], twoGold.tiles[3]}));
    EXPECT_EQ(twoGold.tiles[0]->State(), Tile::TileState::MATCHABLE);

    // A free bird leaves at once and frees what lies under it.
    Board bird({{0, 4, 0, 0}, {0, 6, 0, 0}, {97, 4, 0, 1}});
    removed = level.UpdateTileList(bird.tiles);
    EXPECT_EQ(removed, (std::vector<Tile*>{bird.tiles[2]}));
    EXPECT_EQ(bird.tiles[0]->State(), Tile::TileState::MATCHABLE);
    EXPECT_EQ(bird.tiles[1]->State(), Tile::TileState::MATCHABLE);

    // Fixed faces leave once two free partners exist; a lone one blocks what lies under it.
    Board fixed({{0, 4, 0, 0}, {12, 4, 0, 1}, {13, 10, 0, 0}, {12, 16, 0, 0}});
    removed = level.UpdateTileList(fixed.tiles);
    EXPECT_EQ(removed, (std::vector<Tile*>{fixed.tiles[1], fixed.tiles[3]}));
    EXPECT_EQ(fixed.tiles[2]->State(), Tile::TileState::MATCHABLE);
    EXPECT_EQ(fixed.tiles[0]->State(), Tile::TileState::MATCHABLE);
}

struct SweepCase {
    const char* name;
    std::vector<TileSpec> (*layout)();
    int designedPartners;
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.name; }

class DealSweepTest : public ::testing::TestWithParam<SweepCase> {};

// The point of the generator: every dealt board can be cleared. The solver proves it for each seed and
// the replay checks the proof with the rules themselves.
TEST_P(DealSweepTest, EveryDealCanBeCleared) {
    const SweepCase& c = GetParam();
    const std::vector<TileSpec> specs = c.layout();
    const int count = BoardFixtures::PlaceholderCount(specs) + c.designedPartners;
    RecordingBoardLog log;
    for (int seed = 0; seed < 300; ++seed) {
        BoardRandom random(static_cast<uint64_t>(seed));
        Level level({random, log});
        Board board(specs);
        BoardFixtures::Deal(level, board, level.StandardPool(), count);
        ExpectPairConsistent(board);
        const BoardSolver::Result result = BoardSolver::Solve(board.tiles);
        ASSERT_EQ(result.status, BoardSolver::Status::SOLVED) << c.name << " seed " << seed;
        ASSERT_EQ(BoardSolver::Replay(board.tiles, result.order), "") << c.name << " seed " << seed;
    }
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DealSweepTest,
                         ::testing::Values(SweepCase{"turtle", BoardFixtures::Turtle, 0},
                                           SweepCase{"pyramid", BoardFixtures::Pyramid, 0},
                                           SweepCase{"gold_and_bird", BoardFixtures::GoldAndBird, 0},
                                           SweepCase{"designed", BoardFixtures::Designed, 6}),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

struct ImpossibleCase {
    const char* name;
    std::vector<TileSpec> specs;
    std::vector<int> pool;
    const char* error; // a part of the one error line expected
};

// Layouts and pools the generator cannot deal: one clear error, no hang, and every tile still gets a
// face so the board stays pair-consistent where the count allows.
TEST_F(DealTest, ImpossibleLayoutsEndWithOneErrorAndNoHang) {
    BoardRandom poolRandom(0);
    const std::vector<int> standard = Level({poolRandom, log}).StandardPool();
    const ImpossibleCase cases[] = {
        {"one free tile at the start", {{0, 4, 0, 0}, {0, 4, 0, 1}, {0, 4, 0, 2}, {0, 4, 0, 3}}, standard,
         "no clearable deal"},
        {"a stack of three and a single tile", {{0, 4, 0, 0}, {0, 4, 0, 1}, {0, 4, 0, 2}, {0, 10, 0, 0}}, standard,
         "no clearable deal"},
        {"odd count", {{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 8, 0, 0}}, standard, "odd number of placeholders"},
        {"empty pool", BoardFixtures::Pyramid(), {}, "the tile pool is empty"},
        {"pool with repeated faces", BoardFixtures::Pyramid(), {1, 1, 1, 2, 3}, "repeats faces"},
    };
    for (const ImpossibleCase& c : cases) {
        RecordingBoardLog caseLog;
        BoardRandom random(5);
        Level level({random, caseLog});
        Board board(c.specs);
        BoardFixtures::Deal(level, board, c.pool, BoardFixtures::PlaceholderCount(c.specs));
        ASSERT_EQ(caseLog.errors.size(), 1u) << c.name;
        EXPECT_NE(caseLog.errors[0].find(c.error), std::string::npos) << c.name << ": " << caseLog.errors[0];
        for (const Tile* tile : board.tiles) {
            EXPECT_NE(tile->ImageIndex(), 0) << c.name;
        }
        if (c.specs.size() % 2 == 0) {
            ExpectPairConsistent(board);
        }
    }
}
