// A shipped level played to its win through the screen: every pair is taken by tapping its two tile views through
// the engine's input, never by calling the rules. The deal is fixed by the seed, the pairs are the free pairs the
// rules report, in a clearing order found for the dealt board (so the run never depends on a lucky choice), and the
// scores after each pair are compared with a recorded trace: they carry the combo multiplier, which the pace of the
// taps raises.
#include "board_rules/solver/BoardSolver.h"
#include "tests/board_view/BoardFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"

namespace boardtest {
namespace {

using GameState = RiZadezadGameState;

// Pack 1 level 4: 24 tiles on two layers, two of them face down, one CLEAR mission. The seed deals it with plain
// pairs only (no season or flower pair), the case the recorded scores below hold.
constexpr int kPack = 1;
constexpr int kLevel = 4;
constexpr uint64_t kSeed = 20261221;

class BoardEndToEndTest : public BoardFixture {
protected:
    bool IsFree(const Tile* tile) const {
        const std::vector<Tile*> free = rules->GetMatchableTiles();
        return std::find(free.begin(), free.end(), tile) != free.end();
    }
    TileUI* ViewOf(const Tile* tile) const { return board->GetTileByPos(RiZadezad::GetTilePos(*tile)); }
    // The level starts as the last tiles begin their drop: steps until every view stands at its resting place.
    bool WaitForTilesAtRest() {
        auto atRest = [this] {
            return std::all_of(board->tiles.begin(), board->tiles.end(), [](const engine::Ref<TileUI>& view) {
                const engine::Vector3 d = view->transform()->localPosition() - view->originLocalPos;
                return std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f && std::fabs(d.z) < 1e-4f;
            });
        };
        for (int frame = 0; frame < 60 && !atRest(); ++frame) {
            engine::Engine::Step();
        }
        return atRest();
    }
};

TEST_F(BoardEndToEndTest, ShippedLevelIsWonByTappingItsPairs) {
    StartShippedLevel(kPack, kLevel, kSeed);
    ASSERT_TRUE(WaitForGameStart());
    ASSERT_TRUE(WaitForTilesAtRest());
    ASSERT_EQ(rules->State(), GameState::PLAY);
    const std::vector<Tile*> tiles = rules->Tiles();
    ASSERT_EQ(tiles.size(), 24u);

    const BoardSolver::Result solved = BoardSolver::Solve(tiles);
    ASSERT_EQ(solved.status, BoardSolver::Status::SOLVED);
    ASSERT_EQ(solved.order.size(), 12u);

    std::vector<int> scores;
    for (const auto& [a, b] : solved.order) {
        Tile* first = tiles[a];
        Tile* second = tiles[b];
        SCOPED_TRACE("pair " + std::to_string(scores.size() + 1));
        ASSERT_TRUE(IsFree(first) && IsFree(second)) << "the rules do not report the pair as free";
        TileUI* firstView = ViewOf(first);
        TileUI* secondView = ViewOf(second);
        ASSERT_NE(firstView, nullptr);
        ASSERT_NE(secondView, nullptr);

        Tap(firstView);
        ASSERT_EQ(board->selectedTile.Get(), firstView);
        Tap(secondView);
        EXPECT_EQ(first->State(), Tile::TileState::MATCHED);
        EXPECT_EQ(second->State(), Tile::TileState::MATCHED);
        EXPECT_EQ(board->selectedTile.Get(), nullptr);
        // The pair's score is added when the two tiles meet, 0.4 s into their flight.
        Run(0.5f);
        scores.push_back(rules->Score());
        EXPECT_EQ(board->scoreText->text(), std::to_string(rules->Score()));
    }
    // x1 for the first two pairs; the third fills the 30 s window, so the tick before its score raises the
    // multiplier, and from then on each pair, a few ticks after the last, raises it one step up to x10.
    const std::vector<int> recorded{10, 20, 40, 70, 110, 160, 220, 290, 370, 460, 560, 660};
    EXPECT_EQ(scores, recorded);

    // The end is handed on once the last flight is over.
    for (int frame = 0; frame < 600 && gameOvers.empty(); ++frame) {
        engine::Engine::Step();
    }
    EXPECT_EQ(rules->State(), GameState::WIN);
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::WIN});
    EXPECT_EQ(board->GetLeftTilesOnBoard(), 0);
    EXPECT_EQ(board->tileOnAnimation, 0);
    // The level's star count is set from the thresholds the score passed (660 is past all three as shipped).
    const std::vector<int32_t>& thresholds = rules->CurrentLevel().StarScores();
    ASSERT_EQ(thresholds.size(), 3u);
    const auto passed = std::count_if(thresholds.begin(), thresholds.end(), [](int32_t t) { return t <= 660; });
    EXPECT_EQ(rules->CurrentLevel().StarCount(), passed);
    EXPECT_GT(passed, 0);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
} // namespace boardtest
