#include <gtest/gtest.h>

#include <algorithm>

#include "board_rules/RiZadezad.h"
#include "board_rules/TileUtil.h"
#include "board_rules/solver/BoardSolver.h"
#include "tests/board_rules/RulesFixture.h"

using rulestest::Game;
using rulestest::RecordOf;
using rulestest::Row;

namespace {

std::vector<int> Sorted(std::vector<int> faces) {
    std::sort(faces.begin(), faces.end());
    return faces;
}

std::vector<Tile*> Left(const RiZadezad& rules) {
    std::vector<Tile*> left;
    for (Tile* tile : rules.Tiles()) {
        if (tile->State() != Tile::TileState::MATCHED) {
            left.push_back(tile);
        }
    }
    return left;
}

// Shuffles and checks what every shuffle keeps: the faces on the board, one OnShuffle per tile left with
// that tile's new face, gold and birds unchanged, the dealt faces and the free states.
void ShuffleAndExpectFacesKept(Game& game, const std::string& name) {
    const std::vector<int> before = Sorted(game.Faces());
    std::vector<std::pair<Tile*, int>> fixed;
    std::vector<std::pair<Tile*, Tile::TileState>> states;
    for (Tile* tile : Left(*game.rules)) {
        if (tile->Type() == Tile::TileType::GOLD || tile->Type() == Tile::TileType::BABYBIRD) {
            fixed.emplace_back(tile, tile->ImageIndex());
        }
        states.emplace_back(tile, tile->State());
    }
    const size_t from = game.listener.events.size();
    game.rules->Shuffle();

    EXPECT_EQ(Sorted(game.Faces()), before) << name;
    const std::vector<Tile*> left = Left(*game.rules);
    ASSERT_EQ(game.listener.events.size() - from, left.size()) << name;
    for (size_t i = 0; i < left.size(); ++i) {
        const auto& event = game.listener.events[from + i];
        EXPECT_EQ(event.kind, RecordingMahjongListener::Kind::SHUFFLE) << name;
        EXPECT_EQ(event.first, RiZadezad::GetTilePos(*left[i])) << name;
        EXPECT_EQ(event.amount, left[i]->ImageIndex()) << name;
    }
    for (const auto& [tile, face] : fixed) {
        EXPECT_EQ(tile->ImageIndex(), face) << name;
    }
    for (const auto& [tile, state] : states) {
        EXPECT_EQ(tile->State(), state) << name;
    }
}

} // namespace

TEST(ShuffleTest, SmallBoardsKeepTheirFaces) {
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        bool fallsBack; // the simulation cannot clear the board and the one-free rule deals the rest
    };
    const Case cases[] = {
        {"two free of one face", Row({12, 12}), false},
        {"a normal pair and two seasons", Row({12, 12, 35, 37}), false},
        // Gold leaves in pairs: a lone gold copy stays and holds the copy under it back; that copy is dealt
        // by the one-free rule and the gold tile keeps 99.
        {"a lone gold on a blocked tile",
         {{13, 0, 0, 0}, {99, 0, 0, 1}, {13, 6, 0, 0}, {14, 12, 0, 0}, {14, 18, 0, 0}},
         true},
        {"two gold free the tiles under them", {{13, 0, 0, 0}, {99, 0, 0, 1}, {13, 6, 0, 0}, {99, 6, 0, 1}}, false},
        // One free normal tile beside free gold: the simulation cannot start.
        {"fewer than two free at the start", {{99, 0, 0, 0}, {99, 3, 0, 0}, {13, 20, 0, 0}, {12, 20, 0, 1}}, true},
        {"an odd count", Row({12, 12, 13}), false},
        {"a blocked bird block keeps its face",
         {{12, 0, 0, 0}, {13, 10, 0, 0}, {98, 10, 0, 1}, {12, 10, 0, 2}, {13, 20, 0, 0}},
         false},
        // Two tiles on one cell of one layer: each takes its own copy's face, not the first tile on the cell.
        {"two tiles on one cell", {{12, 0, 0, 0}, {13, 0, 0, 0}, {12, 6, 0, 0}, {13, 6, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 0; seed < 10; ++seed) {
            Game game(RecordOf(c.specs), seed);
            ShuffleAndExpectFacesKept(game, c.name);
            EXPECT_EQ(game.log.infos.size(), c.fallsBack ? 1u : 0u) << c.name;
        }
    }
}

TEST(ShuffleTest, PairsGoTogether) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        // Two free 12s side by side: both stay 12.
        Game two(RecordOf(Row({12, 12})), seed);
        two.rules->Shuffle();
        EXPECT_EQ(two.Faces(), (std::vector<int>{12, 12}));
        // 12, 12 and two seasons: the 12s stay a pair, so two tiles pair as seasons.
        Game four(RecordOf(Row({12, 12, 35, 37})), seed);
        four.rules->Shuffle();
        EXPECT_EQ(four.rules->GetMatchablePairCount(), 2) << "seed " << seed;
    }
}

// The choice of copies: the copy on the highest layer is paired with the first candidate of the nearest
// lower layer that has candidates. Each face is on the board twice, so the pair shows one face.
TEST(ShuffleTest, TheHighestCandidateGoesWithTheNearestLowerLayer) {
    auto stack = [](int x, int height, int firstFace) {
        std::vector<TileSpec> specs;
        for (int layer = 0; layer < height; ++layer) {
            specs.push_back({firstFace + layer, x, 0, layer});
        }
        return specs;
    };
    auto join = [](std::vector<std::vector<TileSpec>> parts) {
        std::vector<TileSpec> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        TilePos top;
        TilePos partner;
    };
    // Stacks of faces counting up from the bottom; every face is on two tiles.
    const Case cases[] = {
        {"layers 3, 2 and 1",
         join({stack(0, 4, 1), stack(10, 3, 1), stack(20, 3, 5), stack(30, 2, 5), {{4, 40, 0, 0}, {7, 40, 0, 1}}}),
         {0, 0, 3},
         {10, 0, 2}},
        {"layers 3 and 1", join({stack(0, 4, 1), stack(10, 2, 1), stack(20, 2, 3)}), {0, 0, 3}, {10, 0, 1}},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 0; seed < 15; ++seed) {
            Game game(RecordOf(c.specs), seed);
            game.rules->Shuffle();
            const Tile* top = game.At(static_cast<int>(c.top.x), 0, static_cast<int>(c.top.z));
            const Tile* partner = game.At(static_cast<int>(c.partner.x), 0, static_cast<int>(c.partner.z));
            ASSERT_NE(top, nullptr);
            ASSERT_NE(partner, nullptr);
            EXPECT_EQ(top->ImageIndex(), partner->ImageIndex()) << c.name << " seed " << seed;
        }
    }
}

// The point of the shuffle: after some play, the shuffled board keeps its faces and can still be cleared.
TEST(ShuffleTest, ShuffledBoardsCanBeCleared) {
    struct Case {
        const char* name;
        std::vector<TileSpec> specs;
        int pairsFirst;
    };
    const Case cases[] = {
        {"turtle", BoardFixtures::Turtle(), 0},
        {"turtle after play", BoardFixtures::Turtle(), 30},
        {"pyramid after play", BoardFixtures::Pyramid(), 12},
        {"gold and bird after play", BoardFixtures::GoldAndBird(), 6},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 0; seed < 12; ++seed) {
            Game game(RecordOf(c.specs, std::vector<int32_t>{}), seed);
            for (int i = 0; i < c.pairsFirst; ++i) {
                const auto pair = game.rules->GetMatchablePair();
                if (!pair) {
                    break;
                }
                ASSERT_TRUE(game.rules->Match(pair->first, pair->second));
            }
            ShuffleAndExpectFacesKept(game, c.name);
            const BoardSolver::Result result = BoardSolver::Solve(Left(*game.rules));
            EXPECT_EQ(result.status, BoardSolver::Status::SOLVED) << c.name << " seed " << seed;
            EXPECT_TRUE(game.log.infos.empty()) << c.name << " seed " << seed << ": " << game.log.infos.front();
        }
    }
}
