// The boosters on the board (hint, bomb, shuffle and spread, extra time), the clocks, the no-input watch, the
// end of a game and the auto-zoom.
#include <algorithm>

#include "board_view/AnimationTime.h"
#include "board_view/ComboTimer.h"
#include "tests/board_view/BoardFixture.h"

namespace boardtest {
namespace {

using GameState = RiZadezadGameState;
using M = VoMission::MType;

class VoUIControllerItemsTest : public BoardFixture {
protected:
    int Hinted() const {
        return static_cast<int>(
            std::count_if(board->tiles.begin(), board->tiles.end(), [](const auto& v) { return v->IsHintOn(); }));
    }
    int Matched() const {
        return static_cast<int>(std::count_if(rules->Tiles().begin(), rules->Tiles().end(),
                                              [](const Tile* t) { return t->State() == Tile::TileState::MATCHED; }));
    }
    // Runs frames while the condition holds, at most `seconds`.
    template <class F> static double RunWhile(F condition, float seconds = 10.0f) {
        const double start = engine::Time::time();
        while (condition() && engine::Time::time() - start < seconds) {
            engine::Engine::Step();
        }
        return engine::Time::time() - start;
    }
};

TEST_F(VoUIControllerItemsTest, ASecondHintShowsANewPairUnlessTheOnlyPairIsOnShow) {
    // One free pair (the 2s are blocked between the 1s and 3s).
    StartAndPlay(Record({{1, 0, 0, 0}, {2, 2, 0, 0}, {2, 4, 0, 0}, {3, 6, 0, 0}, {1, 12, 0, 0}, {4, 12, 6, 0}}));
    Tap(12, 0);
    board->Hint(true);
    EXPECT_EQ(Hinted(), 2);
    EXPECT_TRUE(View(0, 0)->IsHintOn());
    EXPECT_TRUE(rules->IsHintOn());
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    EXPECT_EQ(rules->HintUsed(), 1);
    board->Hint(true);
    EXPECT_EQ(rules->HintUsed(), 1);
    EXPECT_EQ(Hinted(), 2);
    // A tap that unselects a hinted tile ends the hint.
    Tap(0, 0);
    Tap(0, 0);
    EXPECT_EQ(Hinted(), 0);
    EXPECT_FALSE(rules->IsHintOn());

    // Two free pairs: the pulse moves to a new pair (maybe the same one).
    StartAndPlay(Record(Row({5, 5, 6, 6})), 1, 6);
    board->Hint(false);
    board->Hint(false);
    EXPECT_EQ(Hinted(), 2);
    EXPECT_EQ(rules->HintUsed(), 0);
    // Refused in a pause.
    board->HintOff();
    board->Pause();
    board->Hint(false);
    EXPECT_EQ(Hinted(), 0);
}

// What the play screen asks before it takes a booster from the wallet or sells one: H, B and S for a hint, bomb and
// shuffle the board would take now.
TEST_F(VoUIControllerItemsTest, TheBoostersQueriesAnswerWhatTheBoostersThemselvesWouldDo) {
    const auto can = [this] {
        return std::string(board->CanHint() ? "H" : "-") + (board->CanBomb() ? "B" : "-") +
               (board->CanShuffle() ? "S" : "-");
    };
    EXPECT_EQ(can(), "---"); // no level
    // One free pair (the 2s are blocked between the 1s and 3s), and a time mission.
    StartLevel(Record({{1, 0, 0, 0}, {2, 2, 0, 0}, {2, 4, 0, 0}, {3, 6, 0, 0}, {1, 12, 0, 0}, {4, 12, 6, 0}},
                      std::vector<int32_t>{1}, {100}));
    EXPECT_EQ(can(), "---"); // the opening animation
    ASSERT_TRUE(WaitForGameStart());
    Run(0.2f);
    EXPECT_EQ(can(), "HBS");
    board->Hint(false);
    EXPECT_EQ(can(), "-BS"); // the only pair is on show
    board->HintOff();
    board->Pause();
    EXPECT_EQ(can(), "---");
    board->Resume();
    rules->TimeOver();
    EXPECT_EQ(can(), "H-S"); // a bomb wants a running game
    board->Shuffle(false);
    EXPECT_EQ(can(), "---");
}

TEST_F(VoUIControllerItemsTest, ABombRemovesUpToThreePairsAndStopsWhenTheGameHasEnded) {
    struct Case {
        const char* what;
        std::vector<TileDef> tiles;
        std::vector<int32_t> missions;
        int matched;
        std::vector<GameState> ends;
    };
    const Case cases[] = {
        {"fewer than three pairs: the board is cleared and won", Row({1, 1, 2, 2}), {0}, 4, {GameState::WIN}},
        {"a level with only a time mission: three pairs", Row({1, 1, 2, 2, 3, 3, 4, 4}), {1}, 6, {}},
        // Faces A B A B touching: the free tiles are A and B, so the pairs are taken covered.
        // After the free 3s the 1 and 2 left are no pair at all: the bomb stops and the rules decide.
        {"no pair left to take", Row({1, 2, 3, 3}), {1}, 2, {GameState::LOSE}},
        {"no free pair: covered pairs are taken",
         {{1, 0, 0, 0}, {2, 2, 0, 0}, {1, 4, 0, 0}, {2, 6, 0, 0}, {3, 12, 0, 0}, {3, 15, 0, 0}},
         {0},
         6,
         {GameState::WIN}},
    };
    int level = 0;
    for (const Case& c : cases) {
        gameOvers.clear();
        StartAndPlay(Record(c.tiles, c.missions, std::vector<int32_t>(c.missions.size(), 100)), 1, level++);
        board->Bomb(true);
        EXPECT_TRUE(board->IsOnItemUse()) << c.what;
        EXPECT_EQ(rules->BombUsed(), 1) << c.what;
        RunWhile([this] { return rules->IsBombOn(); });
        Run(0.5f);
        EXPECT_FALSE(rules->IsBombOn()) << c.what;
        EXPECT_EQ(Matched(), c.matched) << c.what;
        EXPECT_EQ(gameOvers, c.ends) << c.what;
        EXPECT_FALSE(board->bombEffect->isPlaying()) << c.what;
    }

    // Time runs out after the first pair: no further pair is removed or scored.
    StartAndPlay(Record(Row({1, 1, 2, 2, 3, 3, 4, 4}), std::vector<int32_t>{1}, {100}), 1, level++);
    board->Bomb(false);
    EXPECT_EQ(Matched(), 2);
    rules->TimeOver();
    Run(2.0f);
    EXPECT_EQ(Matched(), 2);
    EXPECT_FALSE(rules->IsBombOn());
    EXPECT_EQ(rules->Score(), 10);
    // Refused outside play.
    board->Bomb(false);
    EXPECT_FALSE(rules->IsBombOn());
}

TEST_F(VoUIControllerItemsTest, AShuffleOfAStuckBoardLaysTheTilesLeftSideBySideOnTheBottomRow) {
    // A pair stacked over the first cell of the bottom row, and a pair beside it that is taken first; the old view
    // of that pair still claims cell (2, 0).
    StartAndPlay(Record({{1, 0, 0, 0}, {1, 0, 0, 1}, {2, 2, 0, 0}, {2, 12, 0, 0}}));
    Tap(2, 0);
    Tap(12, 0);
    Run(1.5f);
    ASSERT_EQ(gameOvers, std::vector<GameState>{GameState::STUCK});
    TileUI* lower = View(0, 0, 0);
    TileUI* upper = View(0, 0, 1);
    board->Shuffle(true);
    EXPECT_EQ(rules->ShuffleUsed(), 1);
    EXPECT_EQ(Count("item_shuffle"), 1);
    EXPECT_TRUE(rules->IsShuffleOn());
    Run(0.7f + AnimationTime::CAMERA_ZOOM_TIME);
    EXPECT_FALSE(rules->IsShuffleOn());
    EXPECT_FALSE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    // x 0 and 1.5 on row 0 of layer 0, both free; the moved views rest there.
    EXPECT_NEAR(lower->originLocalPos.x, 0.0f, 1e-5f);
    EXPECT_NEAR(upper->originLocalPos.x, 1.5f, 1e-5f);
    EXPECT_NEAR(upper->transform()->localPosition().x, 1.5f, 1e-3f);
    EXPECT_EQ(upper->Pos(), (TilePos{2, 0, 0}));
    EXPECT_EQ(upper->TileState(), Tile::TileState::MATCHABLE);
    EXPECT_EQ(lower->TileState(), Tile::TileState::MATCHABLE);
    // The lookup finds the live view, not the hidden one of the pair taken there before.
    EXPECT_EQ(View(2, 0), upper);

    board->Resume();
    Tap(0, 0);
    Tap(2, 0);
    Run(1.5f);
    EXPECT_FALSE(upper->gameObject()->activeSelf());
    EXPECT_FALSE(lower->gameObject()->activeSelf());
    EXPECT_EQ(gameOvers.back(), GameState::WIN);
}

TEST_F(VoUIControllerItemsTest, AShuffleOfALostBoardDealsNewFacesUnderTheShufflingPopup) {
    // After the first pair the four touching tiles A B A B leave A and B free: lost.
    StartAndPlay(Record({{1, 0, 0, 0},
                         {2, 2, 0, 0},
                         {1, 4, 0, 0},
                         {2, 6, 0, 0},
                         {3, 12, 0, 0},
                         {3, 15, 0, 0},
                         {1, 0, 1, 1},
                         {1, 0, 6, 0}}));
    Tap(12, 0);
    Tap(15, 0);
    Tap(0, 1, 1);
    Tap(0, 6);
    Run(1.5f);
    ASSERT_EQ(gameOvers, std::vector<GameState>{GameState::LOSE});
    // The continue of a lost level: a shuffle, then the game resumes.
    board->Shuffle(false);
    board->Resume();
    Run(0.3f);
    EXPECT_TRUE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    RunWhile([this] { return rules->IsShuffleOn(); });
    EXPECT_FALSE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    EXPECT_GE(Count("tile_fall"), 1);
    // The new deal is decided at once: it either has a free pair or ends the level again.
    EXPECT_TRUE(rules->GetMatchablePairCount() > 0 || gameOvers.size() == 2u);
}

TEST_F(VoUIControllerItemsTest, AShuffleOnFourLayersKeepsItsPopupOpenAtLeastOnePointSixSeconds) {
    StartAndPlay(Record({{1, 0, 0, 0},
                         {2, 0, 0, 1},
                         {3, 0, 0, 2},
                         {4, 0, 0, 3},
                         {4, 6, 0, 0},
                         {3, 9, 0, 0},
                         {2, 12, 0, 0},
                         {1, 15, 0, 0}}));
    // Refused in a pause.
    board->Pause();
    board->Shuffle(false);
    EXPECT_FALSE(rules->IsShuffleOn());
    board->Resume();
    board->Shuffle(false);
    RunWhile([] { return !VoScene::IsPopupOpen(VoUIController::kShufflingPopup); }, 2.0f);
    const double open = RunWhile([] { return VoScene::IsPopupOpen(VoUIController::kShufflingPopup); });
    EXPECT_GE(open, 1.6 - 0.5 / 60.0);
    EXPECT_LT(open, 2.2);
}

TEST_F(VoUIControllerItemsTest, TheShuffleClosesOnlyItsOwnPopupOnceItIsOnTop) {
    StartAndPlay(Record(Row({1, 1, 2, 2})));
    board->Shuffle(false);
    RunWhile([] { return !VoScene::IsPopupOpen(VoUIController::kShufflingPopup); }, 1.0f);
    ASSERT_TRUE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    VoScene::ShowPopup("OtherPopup");
    // While another popup is on top, nothing is closed and the deal waits.
    Run(1.5f);
    EXPECT_TRUE(VoScene::IsPopupOpen("OtherPopup"));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    EXPECT_TRUE(rules->IsShuffleOn());
    VoScene::ClosePopup("OtherPopup");
    RunWhile([this] { return rules->IsShuffleOn(); }, 3.0f);
    EXPECT_FALSE(VoScene::IsPopupOpen(VoUIController::kShufflingPopup));
    EXPECT_FALSE(rules->IsShuffleOn());

    // Closed by someone else meanwhile: the shuffle closes nothing.
    board->Shuffle(false);
    RunWhile([] { return !VoScene::IsPopupOpen(VoUIController::kShufflingPopup); }, 1.0f);
    VoScene::ClosePopup(VoUIController::kShufflingPopup);
    engine::Engine::Step();
    VoScene::ShowPopup("OtherPopup");
    RunWhile([this] { return rules->IsShuffleOn(); }, 3.0f);
    EXPECT_TRUE(VoScene::IsPopupOpen("OtherPopup"));
}

TEST_F(VoUIControllerItemsTest, ExtraTimeDuringAPauseArrivesInSixStepsWithTheClockHeld) {
    StartAndPlay(Record(Row({1, 1, 2, 2}), std::vector<int32_t>{1}, {20}));
    VoMission* time = rules->CurrentLevel().Missions()[0].get();
    board->Pause();
    board->AddExtraTime(true);
    EXPECT_EQ(rules->TimerUsed(), 1);
    EXPECT_TRUE(board->timerEffect->isPlaying());
    EXPECT_TRUE(board->onPauseTime);
    EXPECT_EQ(time->TargetAmount(), 25);
    Run(0.35f);
    EXPECT_TRUE(board->onPauseTime);
    Run(0.4f);
    EXPECT_EQ(time->TargetAmount(), 50);
    // The hold is lifted although no tile has been tapped yet.
    EXPECT_FALSE(board->onPauseTime);
}

TEST_F(VoUIControllerItemsTest, TheTimeMissionSpendsASecondEveryTenTicksOnlyInPlayAndAfterTheFirstTap) {
    StartAndPlay(Record(Row({1, 1, 2, 2}), std::vector<int32_t>{0, 1}, {4, 3}));
    VoMission* time = rules->CurrentLevel().Missions()[1].get();
    Run(2.0f);
    EXPECT_EQ(time->CurrentAmount(), 0); // held until the first tap
    Tap(0, 0);
    const double first = RunWhile([time] { return time->CurrentAmount() == 0; }, 2.0f);
    EXPECT_NEAR(first, 1.0, 0.15);
    Run(0.55f);
    board->Pause();
    Run(3.0f);
    EXPECT_EQ(time->CurrentAmount(), 1);
    board->Resume();
    // The ticks counted before the pause are kept: the next second comes in about half a second.
    const double second = RunWhile([time] { return time->CurrentAmount() == 1; }, 2.0f);
    EXPECT_NEAR(second, 0.45, 0.15);
    Run(1.2f);
    EXPECT_EQ(rules->State(), GameState::TIMEOVER);
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::TIMEOVER});
}

TEST_F(VoUIControllerItemsTest, TheNoInputEventComesOnceAfterEightAndAHalfSecondsOfIdleness) {
    int raised = 0;
    VoUIController::onNoInputOverEightSeconds += engine::Delegate<>::Static("watch", [&raised] { ++raised; });
    StartAndPlay(Record(Row({1, 1, 2, 2})));
    Run(8.2f);
    EXPECT_EQ(raised, 0);
    Run(0.4f);
    EXPECT_EQ(raised, 1);
    Run(10.0f);
    EXPECT_EQ(raised, 1);
    engine::Input::FeedKeyDown();
    Run(8.0f);
    EXPECT_EQ(raised, 1);
    Run(0.6f);
    EXPECT_EQ(raised, 2);
    // Time stands still during a shuffle.
    engine::Input::FeedKeyDown();
    Run(8.0f);
    board->Shuffle(false);
    Run(0.4f);
    EXPECT_TRUE(rules->IsShuffleOn());
    EXPECT_EQ(raised, 2);
    // Never once the achievement is held.
    engine::PreferenceStore::Instance().SetInt(VoUIController::kNoInputAchievementKey, 1);
    Run(20.0f);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(board->onShowTobbin);
}

TEST_F(VoUIControllerItemsTest, ATimeOverIsHandedOnAtOnceWhileEveryOtherEndWaitsForThePairsInFlight) {
    StartAndPlay(Record(Row({1, 1, 2, 2}), std::vector<int32_t>{1}, {60}));
    Tap(0, 0);
    Tap(3, 0);
    ASSERT_EQ(board->tileOnAnimation, 1);
    rules->TimeOver();
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::TIMEOVER});

    StartAndPlay(Record(Row({1, 1})), 1, 7);
    gameOvers.clear();
    Tap(0, 0);
    Tap(3, 0);
    EXPECT_EQ(rules->State(), GameState::WIN);
    EXPECT_TRUE(gameOvers.empty());
    const double waited = RunWhile([this] { return gameOvers.empty(); });
    EXPECT_NEAR(waited, 1.2, 0.1);
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::WIN});
    EXPECT_EQ(overlay->stopWaitTimerCalls, 1);
    EXPECT_FALSE(board->blocker->activeSelf());
    EXPECT_FALSE(board->coTimer.IsRunning());

    // A forced end stops the clocks and is handed on as lost.
    StartAndPlay(Record(Row({1, 1, 2, 2})), 1, 8);
    gameOvers.clear();
    ASSERT_TRUE(board->coTimer.IsRunning());
    board->ForceGameOver();
    EXPECT_FALSE(board->coTimer.IsRunning());
    EXPECT_FALSE(board->coWaitTimer.IsRunning());
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::LOSE});
}

TEST_F(VoUIControllerItemsTest, AWinWithTwelveTilesLeftRemovesThemUpperLayersFirstForTwentyFiveEach) {
    // A gold pair wins the level; twelve tiles remain, two of them on layer 1.
    std::vector<TileDef> tiles{{99, 0, 10, 0}, {99, 3, 10, 0}};
    for (int i = 0; i < 10; ++i) {
        tiles.push_back({1 + i / 2, 2 * (i % 5), 3 * (i / 5), 0});
    }
    tiles.push_back({20, 2, 1, 1});
    tiles.push_back({20, 6, 1, 1});
    StartAndPlay(Record(tiles, std::vector<int32_t>{2}, {2}));
    Tap(0, 10);
    Tap(3, 10);
    ASSERT_EQ(rules->State(), GameState::WIN);
    RunWhile([this] { return rules->Score() < 500; });
    const int won = rules->Score();
    ASSERT_EQ(won, 500);
    // The removal starts once the pair's sequence is over; one tile every 0.1 s.
    RunWhile([this, won] { return rules->Score() == won; });
    const int upperFirst = static_cast<int>(
        (View(2, 1, 1)->TileState() == Tile::TileState::MATCHED || View(2, 1, 1)->transform()->localScale().x < 1.0f) +
        (View(6, 1, 1)->TileState() == Tile::TileState::MATCHED || View(6, 1, 1)->transform()->localScale().x < 1.0f));
    EXPECT_GE(upperFirst, 1);
    EXPECT_EQ(rules->Score(), won + 25);
    EXPECT_EQ(Count("tile_remain"), 1);
    Run(0.52f);
    EXPECT_NEAR(rules->Score(), won + 25 * 6, 25);
    RunWhile([this] { return gameOvers.empty(); });
    EXPECT_EQ(rules->Score(), won + 300);
    EXPECT_EQ(Count("tile_remain"), 12);
    EXPECT_EQ(gameOvers, std::vector<GameState>{GameState::WIN});
    Run(0.5f);
    EXPECT_TRUE(rules->IsAllTileMatched());
    EXPECT_EQ(board->tileOnAnimation, 0);
}

TEST_F(VoUIControllerItemsTest, AfterAMatchTheBoardZoomsToTheTilesLeftUnlessSwitchedOffOrDuringALesson) {
    // A wide row and a tall column: once the row is gone the column alone decides the scale.
    std::vector<TileDef> tiles{{1, 0, 0, 0}, {1, 8, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        tiles.push_back({2 + i / 2, 12, 3 * i, 0});
    }
    struct Case {
        const char* what;
        bool zoomOn;
        VoTutorialManager::TutorialState tutorial;
        bool zooms;
    };
    const Case cases[] = {
        {"zoom on", true, VoTutorialManager::TutorialState::NONE, true},
        {"switched off", false, VoTutorialManager::TutorialState::NONE, false},
        {"a lesson waits for its end", true, VoTutorialManager::TutorialState::WAIT, false},
    };
    int level = 0;
    for (const Case& c : cases) {
        DataContainer::Data()->gameData->record().setting.isAutoZoomOn = c.zoomOn;
        StartAndPlay(Record(tiles), 1, level++);
        const engine::Vector3 before = board->boardRoot->localScale();
        VoTutorialManager::SetState(c.tutorial);
        Tap(0, 0);
        Tap(8, 0);
        VoTutorialManager::SetState(VoTutorialManager::TutorialState::NONE);
        Run(AnimationTime::CAMERA_ZOOM_TIME + 0.1f);
        const engine::Vector3 after = board->boardRoot->localScale();
        if (c.zooms) {
            const engine::Vector3 expected = board->GetBoardScale();
            EXPECT_GT(after.x, before.x) << c.what;
            EXPECT_NEAR(after.x, expected.x, 1e-4f) << c.what;
            const engine::Vector3 centre = board->GetCurrentLevelCenter(after.x);
            EXPECT_NEAR(board->boardRoot->localPosition().x, centre.x, 1e-4f) << c.what;
        } else {
            EXPECT_EQ(after.x, before.x) << c.what;
        }
    }
}

} // namespace
} // namespace boardtest
