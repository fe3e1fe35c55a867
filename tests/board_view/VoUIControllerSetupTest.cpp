// The board's set-up and teardown: tile placement and depth, the fitted scale and centre, the entry animation,
// mission cells, booster unlock types, and the faults of a bird freed during set-up and of the fixed time cell.
#include <algorithm>
#include <set>

#include "board_view/ComboTimer.h"
#include "board_view/VoMissionItem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/board_view/BoardFixture.h"

namespace boardtest {
namespace {

using State = Tile::TileState;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class VoUIControllerSetupTest : public BoardFixture {};

TEST_F(VoUIControllerSetupTest, TilesRestOnTheGridAroundItsCentreWithUpperAndLowerRightTilesNearer) {
    // Grounds span x 0..8 and y 0..12, so the grid centre is (4, 6).
    StartLevel(Record({{1, 0, 0, 0}, {1, 8, 12, 0}, {2, 4, 6, 0}, {2, 4, 6, 1}, {3, 6, 0, 0}, {3, 0, 10, 0}}));
    struct Case {
        int x, y, layer;
        engine::Vector3 rest;
    };
    const Case cases[] = {
        {4, 6, 1, {-0.15f, 0.24f, -0.6f}}, // the worked example: one layer up
        {4, 6, 0, {0.0f, 0.0f, 2.4f}},     {0, 0, 0, {-3.0f, -6.24f, 2.0f}}, {8, 12, 0, {3.0f, 6.24f, 2.8f}},
        {6, 0, 0, {1.5f, -6.24f, 0.8f}},   {0, 10, 0, {-3.0f, 4.16f, 4.0f}},
    };
    for (const Case& c : cases) {
        const TileUI* view = View(c.x, c.y, c.layer);
        ASSERT_NE(view, nullptr) << c.x << "," << c.y << "," << c.layer;
        ExpectNear(view->originLocalPos, c.rest, "rest of " + std::to_string(c.x) + "," + std::to_string(c.y));
    }
    // Nearer the camera (smaller z): the upper layer over the lower, and lower or further right within a layer.
    EXPECT_LT(View(4, 6, 1)->originLocalPos.z, View(4, 6, 0)->originLocalPos.z);
    EXPECT_LT(View(6, 0)->originLocalPos.z, View(0, 0)->originLocalPos.z);
    EXPECT_LT(View(0, 0)->originLocalPos.z, View(0, 10)->originLocalPos.z);
    EXPECT_EQ(board->TileCount(), 6);
    EXPECT_EQ(board->GetLeftTilesOnBoard(), 6);
}

TEST_F(VoUIControllerSetupTest, TheBoardIsFittedToItsDrawnTilesBelowTheHudWithinTheViewsWidth) {
    // On the design view (half extents 3.6, 6.4) with the HUD as the only control: the area is 85% of the width and
    // the board fills the height between the view's bottom and the HUD's drawn bottom, less the gap. A tile draws
    // its face with its side, 1.5 x 2.08 around its place; each layer up shifts it 0.15 left and 0.24 up; a gold
    // tile's glow reaches 1.76 x 2.34.
    enum class Decides { Height, Width, Largest };
    struct Case {
        const char* what;
        std::vector<TileDef> tiles;
        engine::Vector2 boardBounds;
        Decides decides;
        float scaleBelow = VoUIController::kMaxBoardScale + 1e-3f;
    };
    const Case cases[] = {
        {"grid 0..4 x 0..12: the height decides", {{1, 0, 0, 0}, {1, 4, 12, 0}}, {4.5f, 14.56f}, Decides::Height},
        {"an upper tile reaches further left and up", {{1, 0, 0, 0}, {1, 4, 12, 0}, {2, 0, 0, 1}, {2, 4, 12, 1}},
         {4.65f, 14.8f}, Decides::Height},
        {"gold tiles' glows count", {{99, 0, 0, 0}, {99, 4, 12, 0}}, {4.76f, 14.82f}, Decides::Height},
        {"grid 0..4 x 0..16: smaller than 0.6 rather than under the HUD", {{1, 0, 0, 0}, {1, 4, 16, 0}},
         {4.5f, 18.72f}, Decides::Height, 0.6f},
        {"grid 0..14 x 0..4: the width decides", {{1, 0, 0, 0}, {1, 14, 4, 0}}, {12.0f, 6.24f}, Decides::Width},
        {"one row of two: the largest scale, centred in the gap", {{1, 0, 0, 0}, {1, 3, 0, 0}}, {3.75f, 2.08f},
         Decides::Largest},
    };
    for (const Case& c : cases) {
        StartLevel(Record(c.tiles, std::vector<int32_t>{0}, {60}), 1, static_cast<int>(&c - cases));
        const std::vector<engine::Rect> controls = board->ControlRects();
        ASSERT_EQ(controls.size(), 1u) << c.what;
        // The mission cell of this level is shown when the board is fitted, and the HUD's drawn bottom is its own.
        float cellBottom = 1e9f;
        for (const auto& cell : board->missionItems) {
            for (const engine::Renderer* r : cell->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
                if (r->bounds().size.y > 0.0f) {
                    cellBottom = std::min(cellBottom, r->bounds().min().y);
                }
            }
        }
        ASSERT_FALSE(board->missionItems.empty()) << c.what;
        const float hudBottom = controls[0].yMin() + VoUIController::kControlGap;
        EXPECT_NEAR(hudBottom, cellBottom, 1e-4f) << c.what;

        EXPECT_NEAR(board->BOARD_BOUNDS.x, c.boardBounds.x, 1e-4f) << c.what;
        EXPECT_NEAR(board->BOARD_BOUNDS.y, c.boardBounds.y, 1e-4f) << c.what;
        EXPECT_NEAR(board->CAMERA_BOUNDS.x, 6.12f, 1e-4f) << c.what;
        EXPECT_NEAR(board->CAMERA_BOUNDS.y, controls[0].yMin() + 6.4f, 1e-4f) << c.what;
        // The drawn board where the board root puts it.
        const float s = board->boardRoot->localScale().x;
        const engine::Vector3 at = board->boardRoot->localPosition();
        const engine::Rect drawn = board->DrawnBoardRect();
        const float top = at.y + s * drawn.yMax();
        const float bottom = at.y + s * drawn.yMin();
        EXPECT_NEAR(at.x + s * drawn.center().x, 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR((top + bottom) / 2.0f, (controls[0].yMin() - 6.4f) / 2.0f, 1e-4f) << c.what;
        EXPECT_LE(s * drawn.width, 6.12f + 1e-4f) << c.what;
        switch (c.decides) {
        case Decides::Height:
            EXPECT_NEAR(top - bottom, controls[0].yMin() + 6.4f, 1e-4f) << c.what;
            EXPECT_LT(s, std::min(c.scaleBelow, VoUIController::kMaxBoardScale)) << c.what;
            break;
        case Decides::Width:
            EXPECT_NEAR(s * drawn.width, 6.12f, 1e-4f) << c.what;
            break;
        case Decides::Largest:
            EXPECT_NEAR(s, VoUIController::kMaxBoardScale, 1e-5f) << c.what;
            break;
        }
    }
}

// A view with no room for the board (a banner as tall as the view, or all but a sliver of it) still shows the board, at
// the smallest scale: not at the largest over everything, nor as a speck.
TEST_F(VoUIControllerSetupTest, ABoardTheViewHasNoRoomForIsDrawnAtTheSmallestScale) {
    StartLevel(Record({{1, 0, 0, 0}, {1, 4, 12, 0}}, std::vector<int32_t>{0}, {60}));
    // The view's height as the area measures it, so that a banner that tall leaves it none.
    const float viewHeight = board->BoardArea().height;
    const struct {
        const char* what;
        float banner;
    } cases[] = {{"no room at all", viewHeight}, {"a sliver of room", viewHeight - 0.01f}};
    for (const auto& c : cases) {
        board->bannerHeight = c.banner;
        board->InitBoard();
        EXPECT_FLOAT_EQ(board->boardRoot->localScale().x, VoUIController::kMinBoardScale) << c.what;
    }
}

TEST_F(VoUIControllerSetupTest, TheEntryAnimationDropsElevenTilesAGroupOnFortyTilesOfThreeLayers) {
    std::vector<TileDef> tiles;
    for (int i = 0; i < 40; ++i) {
        tiles.push_back({1 + i / 2, 2 * (i % 8), 2 * (i / 8), 0});
    }
    tiles.push_back({30, 4, 4, 1});
    tiles.push_back({30, 4, 4, 2});
    StartLevel(Record(tiles));
    EXPECT_TRUE(board->isEnterAnimationOn);
    EXPECT_TRUE(rules->IsShuffleOn());
    EXPECT_TRUE(board->blocker->activeSelf());
    auto raised = [this] {
        return static_cast<int>(std::count_if(board->tiles.begin(), board->tiles.end(), [](const auto& view) {
            return view->transform()->localPosition().y < TileUI::SHUFFLE_DEST_Y - 1e-3f;
        }));
    };
    // Everything waits above the board for half a second.
    Run(0.45f);
    EXPECT_EQ(raised(), 0);
    std::vector<int> seen;
    for (int frame = 0; frame < 120 && raised() < 40; ++frame) {
        engine::Engine::Step();
        if (raised() > 0 && (seen.empty() || seen.back() != raised())) {
            seen.push_back(raised());
        }
    }
    // Group size 40 / 5 + 2 + 1 = 11: the first pause comes after the twelfth tile (the counter starts at 0),
    // then after every eleventh.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 12);
    EXPECT_EQ(seen[1], 23);
    EXPECT_EQ(seen[2], 34);
    Run(1.0f);
    EXPECT_EQ(gameStarts, 1);
    EXPECT_FALSE(board->isEnterAnimationOn);
    EXPECT_FALSE(rules->IsShuffleOn());
    EXPECT_FALSE(board->blocker->activeSelf());
    EXPECT_GE(Count("tile_fall"), 3) << testing::PrintToString(sounds);
    for (const auto& view : board->tiles) {
        ExpectNear(view->transform()->localPosition(), view->originLocalPos, "dropped to rest");
    }
}

TEST_F(VoUIControllerSetupTest, AReadyLessonDelaysTheGameStartByHalfASecondAfterTheLastDrop) {
    for (const bool lesson : {false, true}) {
        StartLevel(Record(Row({1, 1})), 1, lesson ? 1 : 0);
        if (lesson) {
            VoTutorialManager::SetState(VoTutorialManager::TutorialState::READY);
        }
        const int before = gameStarts;
        int frames = 0;
        while (board->isEnterAnimationOn && frames < 600) {
            engine::Engine::Step();
            ++frames;
        }
        const double dropped = engine::Time::time();
        while (gameStarts == before && frames < 600) {
            engine::Engine::Step();
            ++frames;
        }
        EXPECT_NEAR(engine::Time::time() - dropped, lesson ? 0.5 : 0.0, 1.5 / 60.0) << (lesson ? "lesson" : "none");
        VoTutorialManager::SetState(VoTutorialManager::TutorialState::NONE);
    }
}

TEST_F(VoUIControllerSetupTest, MissionCellsTakeTheirSlotsAndTheTimeCellItsOwnHolder) {
    using M = VoMission::MType;
    struct Case {
        const char* what;
        std::vector<int32_t> types;
        std::vector<float> pooledX; // local x of the pooled cells, in list order
        bool timeShown;
    };
    const Case cases[] = {
        {"one mission in the middle", {0}, {0.0f}, false},
        {"two missions either side", {0, 2}, {-0.7f, 0.7f}, false},
        {"CLEAR then TIME: the clear cell in the middle", {0, 1}, {0.0f}, true},
        {"TIME then CLEAR: the clear cell in slot 1", {1, 0}, {0.7f}, true},
        {"a third cell is left out", {0, 2, 3}, {-0.7f, 0.7f}, false},
    };
    int level = 0;
    for (const Case& c : cases) {
        problems.clear();
        StartLevel(Record(Row({1, 1, 99, 99}), c.types, std::vector<int32_t>(c.types.size(), 60)), 1, level++);
        std::vector<float> pooled;
        for (const auto& cell : board->missionItems) {
            if (cell.Get() != board->timeMissionItem.Get()) {
                pooled.push_back(cell->transform()->localPosition().x);
                EXPECT_NEAR(cell->transform()->localScale().x, 0.65f, 1e-5f) << c.what;
                EXPECT_EQ(cell->transform()->localPosition().z, -1.0f) << c.what;
            } else {
                EXPECT_EQ(cell->Type(), M::TIME) << c.what;
            }
        }
        ASSERT_EQ(pooled.size(), c.pooledX.size()) << c.what;
        for (std::size_t i = 0; i < pooled.size(); ++i) {
            EXPECT_NEAR(pooled[i], c.pooledX[i], 1e-5f) << c.what;
        }
        EXPECT_EQ(board->timeMissionRoot->activeSelf(), c.timeShown) << c.what;
        EXPECT_EQ(Logged("no slot for mission 2"), c.types.size() == 3) << c.what;
    }
}

TEST_F(VoUIControllerSetupTest, TheFixedTimeCellStaysShownAndFollowsTheNextLevelsMission) {
    StartLevel(Record(Row({1, 1}), std::vector<int32_t>{1}, {60}), 1, 0);
    VoMissionItem* cell = board->timeMissionItem.Get();
    ASSERT_NE(cell, nullptr);
    board->Reset();
    StartLevel(Record(Row({1, 1}), std::vector<int32_t>{1}, {90}), 1, 1);
    engine::Engine::Step(2); // past the pool's recycling pass
    EXPECT_EQ(board->timeMissionItem.Get(), cell);
    EXPECT_TRUE(cell->gameObject()->activeInHierarchy());
    EXPECT_EQ(cell->mission, rules->CurrentLevel().Missions()[0].get());
    EXPECT_EQ(cell->goalText->text(), "01:30");
    // The old level's mission no longer reaches the cell.
    rules->UpdateMission(VoMission::MType::TIME, 1);
    EXPECT_EQ(cell->goalText->text(), "01:29");
}

TEST_F(VoUIControllerSetupTest, BoosterButtonsAreUnlockedByTheKindOfLevel) {
    using T = ItemForceUnlockType;
    struct Case {
        bool daily;
        int pack, level;
        bool time;
        T type;
    };
    const Case cases[] = {
        {true, 0, 3, false, T::NORMAL}, {false, 0, 16, true, T::NONE},   {false, 0, 17, false, T::NORMAL},
        {false, 0, 17, true, T::TIMER}, {false, 4, 2, false, T::NORMAL}, {false, 4, 2, true, T::TIMER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VoUIController::PlayItemsUnlockType(c.daily, c.pack, c.level, c.time), c.type)
            << c.daily << " " << c.pack << " " << c.level << " " << c.time;
    }
    StartLevel(Record(Row({1, 1}), std::vector<int32_t>{0, 1}, {2, 60}), 3, 40);
    ASSERT_EQ(overlay->unlockTypes.size(), 1u);
    EXPECT_EQ(overlay->unlockTypes[0], T::TIMER);
}

TEST_F(VoUIControllerSetupTest, ABirdFreedWhileTheRulesAreBuiltIsCountedAtSetUpAndItsViewHidden) {
    // The bird block (face 98) lies free on its own; a second one is covered, so the mission stays open.
    StartLevel(Record({{98, 10, 0, 0}, {98, 20, 0, 0}, {5, 20, 0, 1}, {1, 0, 0, 0}, {1, 3, 0, 0}},
                      std::vector<int32_t>{3}, {2}));
    ASSERT_EQ(rules->State(), RiZadezadGameState::PLAY);
    EXPECT_EQ(rules->Score(), VoUIController::kBabyBirdScore);
    EXPECT_EQ(rules->CurrentLevel().Missions()[0]->CurrentAmount(), 1);
    const TileUI* bird = View(10, 0);
    ASSERT_NE(bird, nullptr);
    EXPECT_FALSE(bird->gameObject()->activeSelf());
    EXPECT_TRUE(View(20, 0)->gameObject()->activeSelf());
    EXPECT_EQ(board->scoreText->text(), "100");
    EXPECT_EQ(board->GetLeftTilesOnBoard(), 4);
}

TEST_F(VoUIControllerSetupTest, ResetCancelsTheOldLevelsRoutinesAndTweensButNotThePlayTimeCount) {
    StartAndPlay(Record(Row({1, 2, 1, 2, 3, 3})));
    Tap(0, 0);
    ASSERT_EQ(board->selectedTile.Get(), View(0, 0));
    Tap(6, 0); // a pair in flight
    board->Hint(false);
    board->AddExtraTime(false);
    ASSERT_GT(board->tileOnAnimation, 0);
    ASSERT_TRUE(VoUIController::isFirstTileClick);
    board->Reset();
    EXPECT_EQ(board->GetMahjong(), nullptr);
    EXPECT_EQ(board->TileCount(), 0);
    EXPECT_EQ(board->tileOnAnimation, 0);
    const float counted = VoUIController::oneGamePlayingTime;
    Run(2.0f);
    // Nothing of the old level runs on: no end is handed on, every view is back in the pool.
    EXPECT_TRUE(gameOvers.empty());
    EXPECT_TRUE(VoKWPool::GetUsingItems(TileUI::kPoolItem).empty());
    EXPECT_GT(VoUIController::oneGamePlayingTime, counted + 1.9f);
    // The play scene holds the count after a lost level; a resume lets it run again.
    VoUIController::isTimePaused = true;
    const float held = VoUIController::oneGamePlayingTime;
    Run(1.0f);
    EXPECT_EQ(VoUIController::oneGamePlayingTime, held);
    // The next level on the same screen starts clean, its play time from 0.
    StartLevel(Record(Row({4, 4})), 1, 9);
    EXPECT_EQ(VoUIController::oneGamePlayingTime, 0.0f);
    ASSERT_TRUE(WaitForGameStart());
    EXPECT_EQ(board->TileCount(), 2);
    EXPECT_EQ(rules->Score(), 0);
    board->Resume();
    EXPECT_FALSE(VoUIController::isTimePaused);
    Run(0.5f);
    EXPECT_GT(VoUIController::oneGamePlayingTime, 0.4f);
}

} // namespace
} // namespace boardtest
