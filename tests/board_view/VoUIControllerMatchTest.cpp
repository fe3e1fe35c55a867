// Taps on the board through the engine's input: routing over stacked tiles and under a popup, selection, memory
// tiles, the blocked-tap wobble, the match sequence with its timing, flight, particle and score, and freed birds.
#include <algorithm>

#include "board_view/BlockMatch.h"
#include "board_view/ComboTimer.h"
#include "board_view/ScoreBox.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "tests/board_view/BoardFixture.h"

namespace boardtest {
namespace {

using GameState = RiZadezadGameState;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

bool Wobbles(const TileUI* view) {
    return std::abs(view->transform()->localEulerAngles().z) > 0.5f &&
           std::abs(view->transform()->localEulerAngles().z - 360.0f) > 0.5f;
}

class VoUIControllerMatchTest : public BoardFixture {};

TEST_F(VoUIControllerMatchTest, ATapReachesTheUpperOfTwoStackedTilesAndNoTileUnderAPopup) {
    StartAndPlay(Record({{1, 0, 0, 0}, {2, 0, 0, 1}, {3, 6, 0, 0}, {2, 9, 0, 0}}));
    // The tap lands on the centre of the lower tile, which the upper one covers.
    TapAt(ScreenPointOf(View(0, 0, 0)));
    EXPECT_EQ(board->selectedTile.Get(), View(0, 0, 1));
    Tap(0, 0, 1);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);

    // The board's blocker takes every tap while it is shown.
    board->blocker->SetActive(true);
    Tap(6, 0);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    board->blocker->SetActive(false);

    // An open popup's curtain lies in front of the tiles.
    ASSERT_TRUE(VoScene::ShowPopup(VoUIController::kShufflingPopup));
    Run(0.5f);
    Tap(6, 0);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    VoScene::ClosePopup(VoUIController::kShufflingPopup);
    Run(0.5f);
    Tap(6, 0);
    EXPECT_EQ(board->selectedTile.Get(), View(6, 0));
}

TEST_F(VoUIControllerMatchTest, ABlockedTapWobblesTheTileItsFirstSideNeighboursAndTheTilesOnIt) {
    // A row of four touching tiles (the inner two blocked), a far tile, and a tile lying on the third.
    StartAndPlay(Record({{1, 0, 0, 0}, {2, 2, 0, 0}, {3, 4, 0, 0}, {4, 6, 0, 0}, {5, 12, 0, 0}, {6, 4, 1, 1}}));
    TileUI* selected = View(12, 0);
    Tap(12, 0);
    ASSERT_EQ(board->selectedTile.Get(), selected);
    struct Case {
        const char* what;
        TilePos tapped;
        std::vector<TilePos> wobbling;
        std::vector<TilePos> still;
    };
    const Case cases[] = {
        // Left: (0, 1) holds no ground, (0, -1) is read as (0, 0). Right: (4, 1) no ground, (4, -1) as (4, 0).
        {"sides only", {2, 0, 0}, {{2, 0, 0}, {0, 0, 0}, {4, 0, 0}}, {{6, 0, 0}, {4, 1, 1}, {12, 0, 0}}},
        // The tile on top covers cells (4, 1) and (5, 1) of the tapped tile.
        {"sides and the tile on it", {4, 0, 0}, {{4, 0, 0}, {2, 0, 0}, {6, 0, 0}, {4, 1, 1}}, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        Run(1.0f);
        sounds.clear();
        TileUI* tapped = board->GetTileByPos(c.tapped);
        // The covered tile cannot be reached by a tap on the screen: its handler is called as its view would.
        board->OnClickTile(tapped);
        engine::Engine::Step(3);
        for (const TilePos& pos : c.wobbling) {
            EXPECT_TRUE(Wobbles(board->GetTileByPos(pos))) << c.what << " " << pos;
        }
        for (const TilePos& pos : c.still) {
            EXPECT_FALSE(Wobbles(board->GetTileByPos(pos))) << c.what << " " << pos;
        }
        EXPECT_EQ(Count("tile_cannot"), 1) << c.what;
        EXPECT_EQ(board->selectedTile.Get(), selected) << c.what;
    }
    // The same tap through the screen, and none while the game is paused.
    Run(1.0f);
    Tap(2, 0);
    EXPECT_EQ(Count("tile_cannot"), 2);
    Run(1.0f);
    board->Pause();
    Tap(2, 0);
    engine::Engine::Step(2);
    EXPECT_EQ(Count("tile_cannot"), 2);
    EXPECT_FALSE(Wobbles(View(2, 0)));
}

TEST_F(VoUIControllerMatchTest, APairFliesTogetherScoresAtTheBumpAndLeavesPlayOnTheTimingTable) {
    // Views at local x -1.5 and 1.5 on row 0: the pair meets around (0, 0, -30).
    DataContainer::Data()->gameData->record().setting.isAutoZoomOn = false;
    StartAndPlay(Record({{7, 0, 0, 0}, {7, 4, 0, 0}, {8, 0, 6, 0}, {8, 4, 6, 0}}));
    overlay->offset = {1000.0f, 0.0f, 0.0f};
    TileUI* first = View(0, 0);
    TileUI* second = View(4, 0);
    const engine::Vector3 p1 = first->transform()->localPosition();
    const engine::Vector3 p2 = second->transform()->localPosition();
    ASSERT_NEAR(p1.x, -1.5f, 1e-4f);
    ASSERT_NEAR(p2.x, 1.5f, 1e-4f);
    Tap(0, 0);
    engine::Input::FeedTouch(0, {ScreenPointOf(second).x, ScreenPointOf(second).y}, engine::PointerPhase::Down);
    engine::Engine::Step();
    engine::Input::FeedTouch(0, {ScreenPointOf(second).x, ScreenPointOf(second).y}, engine::PointerPhase::Up);
    engine::Engine::Step(); // the report: the match starts in this frame
    const double t0 = engine::Time::time();
    EXPECT_EQ(Count("tile_combo1"), 1);
    EXPECT_EQ(board->tileOnAnimation, 1);
    EXPECT_FALSE(first->boxCollider->enabled());
    EXPECT_FALSE(second->boxCollider->enabled());
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    EXPECT_NEAR(board->comboTimer->comboTime, 30.0f * 0.375f, 0.25f);

    auto runTo = [t0](double t) {
        while (engine::Time::time() - t0 < t) {
            engine::Engine::Step();
        }
    };
    runTo(0.35);
    EXPECT_EQ(rules->Score(), 0);
    EXPECT_EQ(Count("tile_bump"), 0);
    runTo(0.45);
    EXPECT_EQ(rules->Score(), 10);
    EXPECT_EQ(board->scoreText->text(), "10");
    EXPECT_EQ(Count("tile_bump"), 1);
    // The left tile ends half a tile left of the meeting point and 0.1 further back.
    ExpectNear(first->transform()->localPosition(), {-0.75f, p1.y, -29.9f}, "first at the bump");
    ExpectNear(second->transform()->localPosition(), {0.75f, p1.y, -30.0f}, "second at the bump");
    // The particle over the meeting point, placed through the overlay's camera.
    const engine::Vector3 meeting = board->boardRoot->TransformPoint({0.0f, p1.y, -30.0f});
    ASSERT_EQ(overlay->screenPoints.size(), 1u);
    ExpectNear(overlay->screenPoints[0], playCam->WorldToScreenPoint(meeting), "screen point", 0.05f);
    const auto bursts = VoKWPool::GetUsingItems(BlockMatch::kPoolItem);
    ASSERT_EQ(bursts.size(), 1u);
    ExpectNear(bursts[0]->transform()->position(), overlay->screenPoints[0] + overlay->offset, "burst", 0.05f);
    // The score text between the two, in front of them.
    const auto boxes = VoKWPool::GetUsingItems(ScoreBox::kPoolName);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0]->transform()->localPosition().y, p1.y + 0.2f, 0.05f);
    EXPECT_NEAR(boxes[0]->transform()->localPosition().z, (p1.z + p2.z) / 2.0f - 20.1f - 1.0f, 1e-3f);

    runTo(0.55);
    EXPECT_TRUE(first->matchEffect->isPlaying());
    EXPECT_TRUE(second->matchEffect->isPlaying());
    runTo(0.7);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    runTo(0.8);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    runTo(1.1);
    EXPECT_EQ(board->tileOnAnimation, 1);
    runTo(1.2);
    EXPECT_EQ(board->tileOnAnimation, 0);
    EXPECT_FALSE(first->matchEffect->isPlaying());

    // Without an overlay the particle sits at the meeting point's world position.
    board->playOverlay = nullptr;
    Tap(0, 6);
    Tap(4, 6);
    Run(0.45f);
    const engine::Vector3 c2 = board->boardRoot->TransformPoint(
        {(View(0, 6)->originLocalPos.x + View(4, 6)->originLocalPos.x) / 2.0f, View(0, 6)->originLocalPos.y, -30.0f});
    bool found = false;
    for (engine::GameObject* burst : VoKWPool::GetUsingItems(BlockMatch::kPoolItem)) {
        found = found || (burst->transform()->position() - c2).magnitude() < 0.05f;
    }
    EXPECT_TRUE(found);
}

TEST_F(VoUIControllerMatchTest, ASecondTileFaceDownStartsTheFlightLater) {
    StartAndPlay(Record({{7, 0, 0, 0}, {7, 4, 0, 0, true}, {8, 0, 6, 0}, {8, 4, 6, 0}}));
    Tap(0, 0);
    Tap(4, 0);
    EXPECT_EQ(board->tileOnAnimation, 1);
    Run(0.45f);
    EXPECT_EQ(rules->Score(), 0);
    Run(0.3f);
    EXPECT_EQ(rules->Score(), 10);
}

TEST_F(VoUIControllerMatchTest, GoldPairsScoreFiveHundredAndOthersTenTimesTheMultiplierReadAtTheBump) {
    StartAndPlay(Record({{99, 0, 0, 0},
                         {99, 3, 0, 0},
                         {99, 6, 0, 0},
                         {99, 9, 0, 0},
                         {99, 12, 0, 0},
                         {99, 15, 0, 0},
                         {35, 0, 6, 0},
                         {36, 3, 6, 0},
                         {1, 6, 6, 0},
                         {1, 9, 6, 0},
                         {2, 12, 6, 0},
                         {2, 15, 6, 0}}));
    for (int x : {0, 3, 6, 9, 12, 15}) {
        Tap(x, 0);
    }
    Run(1.0f);
    EXPECT_EQ(rules->Score(), 1500);
    EXPECT_EQ(Count("goldtile_match"), 3);
    EXPECT_EQ(board->scoreText->text(), "1,500");

    // A season pair scores like a normal pair.
    board->comboTimer->comboMultiplier = 2;
    board->comboTimer->comboTime = 1.0f;
    Tap(0, 6);
    Tap(3, 6);
    Run(0.6f);
    EXPECT_EQ(rules->Score(), 1520);

    // The combo's tick raises 3 to 4 between this pair's refill and its scoring.
    board->comboTimer->comboMultiplier = 3;
    board->comboTimer->comboTime = 6.4f;
    Tap(6, 6);
    Tap(9, 6);
    Run(0.6f);
    EXPECT_EQ(board->comboTimer->ComboMultiplier(), 4);
    EXPECT_EQ(rules->Score(), 1560);
}

TEST_F(VoUIControllerMatchTest, AFaceDownMemoryTileTurnsUpOnSelectionAndDownWhenAnotherIsSelected) {
    StartAndPlay(Record({{7, 0, 0, 0, true}, {8, 3, 0, 0}, {7, 6, 0, 0}, {8, 9, 0, 0}}));
    TileUI* memory = View(0, 0);
    Tap(0, 0);
    ASSERT_EQ(board->selectedTile.Get(), memory);
    // Still turning: a second tap changes nothing.
    Tap(0, 0);
    EXPECT_EQ(board->selectedTile.Get(), memory);
    Run(0.5f);
    EXPECT_TRUE(memory->IsFlip());
    // Another tile that is not its partner takes the selection, and the memory tile turns face down.
    Tap(3, 0);
    Run(0.5f);
    EXPECT_EQ(board->selectedTile.Get(), View(3, 0));
    EXPECT_FALSE(memory->IsFlip());
}

TEST_F(VoUIControllerMatchTest, AFreedBirdScoresAndCountsAtOnceAndTheWinWaitsForTheAnimations) {
    // The bird block lies under one tile of a pair; the level is won by the bird.
    StartAndPlay(Record({{98, 10, 0, 0}, {1, 10, 0, 1}, {1, 0, 0, 0}, {2, 4, 0, 0}, {2, 0, 6, 0}},
                        std::vector<int32_t>{3}, {1}));
    ASSERT_EQ(rules->Score(), 0);
    Tap(10, 0, 1);
    Tap(0, 0);
    EXPECT_EQ(rules->Score(), 100);
    EXPECT_EQ(rules->CurrentLevel().Missions()[0]->CurrentAmount(), 1);
    EXPECT_EQ(Count("babybird_get"), 1);
    EXPECT_EQ(board->tileOnAnimation, 2);
    EXPECT_EQ(rules->State(), GameState::WIN);
    EXPECT_TRUE(gameOvers.empty());
    EXPECT_TRUE(board->blocker->activeSelf());
    for (int frame = 0; frame < 300 && gameOvers.empty(); ++frame) {
        engine::Engine::Step();
    }
    ASSERT_EQ(gameOvers.size(), 1u);
    EXPECT_EQ(gameOvers[0], GameState::WIN);
    Run(0.5f); // the last removal shrinks after the end is handed on
    EXPECT_EQ(board->tileOnAnimation, 0);
    // The pair scored 10, then the two tiles left went at 25 each.
    EXPECT_EQ(rules->Score(), 100 + 10 + 50);
}

TEST_F(VoUIControllerMatchTest, ATapOnAViewWhoseCellTheRulesDoNotKnowIsIgnored) {
    StartAndPlay(Record(Row({1, 1})));
    TileUI* view = View(0, 0);
    view->tilePos = {30.0f, 30.0f, 0.0f};
    sounds.clear();
    Tap(view);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(VoUIController::isFirstTileClick);
}

TEST_F(VoUIControllerMatchTest, TheLessonsMaskTapIsATileTapAndItsLastAnswerLiftsTheLessonBlocker) {
    // The lessons themselves, with their overlay on shipped levels, are the tutorial's tests; here only the
    // board's handlers. A level without a lesson hooks nothing up.
    StartAndPlay(Record(Row({1, 1, 2, 2})), 1, 0);
    EXPECT_FALSE(board->tutorialBlocker->activeSelf());
    EXPECT_EQ(VoTutorialManager::onClickTarget.SubscriberCount(), 0);
    board->OnClickTutorialMask({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(board->selectedTile.Get(), View(3, 0));
    // With no step left the lesson waits for the level's end and the board takes taps again.
    board->tutorialBlocker->SetActive(true);
    board->OnFullfillTarget();
    EXPECT_FALSE(board->tutorialBlocker->activeSelf());
    EXPECT_EQ(VoTutorialManager::State(), VoTutorialManager::TutorialState::WAIT);
}

} // namespace
} // namespace boardtest
