// The lessons of pack 0 played on the shipped levels through the real board, the tutorial overlay and taps: the
// info step answered on the curtain, the target steps by tapping the masked tiles, the end at the win kept in the
// game record, a lost level that keeps the lesson, the booster copies and the clock of the time-limit lesson.
#include "tests/board_view/BoardFixture.h"

#include "board_view/TileUI.h"
#include "board_view/TutorialCurtain.h"
#include "board_view/TutorialLayout.h"
#include "board_view/VoTutorialManager.h"
#include "data/ContextPool.h"
#include "data/IJsonFileSystem.h"
#include "data/JsonFileSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/TapItem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "tests/support/MemoryRecords.h"

#include <algorithm>
#include <map>
#include <optional>

namespace boardtest {
namespace {

using State = VoTutorialManager::TutorialState;

using testsupport::MemoryRecords;

// True when one of the item's triangles covers the screen point.
bool Covers(const engine::DrawItem& item, engine::Vector2 p) {
    for (std::size_t i = 0; i + 3 <= item.vertices.size(); i += 3) {
        const engine::Vector3& a = item.vertices[i].position;
        const engine::Vector3& b = item.vertices[i + 1].position;
        const engine::Vector3& c = item.vertices[i + 2].position;
        const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

// How many layers of the lesson's curtain the frame draws over the screen point.
int CurtainOver(const engine::DrawList& frame, engine::Vector3 point) {
    int layers = 0;
    for (const auto& camera : frame.cameras) {
        for (const auto& item : camera.items) {
            if ((item.objectName == "curtain" || item.objectName == TutorialCurtain::kShadeName) &&
                Covers(item, {point.x, point.y})) {
                ++layers;
            }
        }
    }
    return layers;
}

// The frame's drawing of a tile view's face.
const engine::DrawItem* FaceItem(const engine::DrawList& frame, const TileUI& view) {
    for (const auto& camera : frame.cameras) {
        for (const auto& item : camera.items) {
            if (item.renderer.Get() == view.tileImage.Get()) {
                return &item;
            }
        }
    }
    return nullptr;
}

class VoTutorialManagerTest : public BoardFixture {
protected:
    static constexpr int kTutorialLayer = 10;
    static constexpr float kTutorialDepth = 0.5f;

    void SetUp() override {
        BoardFixture::SetUp();
        JsonFileSystem::SetFileSystem(records);
        tutorial = BuildTutorialOverlay(board->transform()->parent(), kTutorialLayer, kTutorialDepth);
    }
    void TearDown() override {
        BoardFixture::TearDown();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
    }

    static std::vector<bool>& Flags() { return DataContainer::Data()->gameData->record().tutorialCleared; }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object->activeInHierarchy();
    }
    int ShownMasks() const {
        int shown = 0;
        for (const auto& mask : tutorial->maskObjects) {
            shown += Shown(mask) ? 1 : 0;
        }
        return shown;
    }
    // A tap on a part of the overlay, at its place on the screen as the tutorial camera shows it.
    void TapPart(const engine::GameObject* part) const {
        TapAt(tutorial->tutorialCam->WorldToScreenPoint(part->transform()->position()));
    }
    void TapMask(int index) const { TapPart(tutorial->maskObjects[static_cast<std::size_t>(index)].Get()); }
    // The curtain away from every hole, popup and booster copy.
    static void TapCurtain() { TapAt({30.0f, 700.0f, 0.0f}); }
    // Starts a shipped level of pack 0 and waits for its game start (the lesson starts just before it).
    void StartLesson(int levelIndex) {
        StartShippedLevel(0, levelIndex);
        ASSERT_TRUE(WaitForGameStart());
    }
    // Until the step on the way has shown and takes answers.
    void WaitForStep(int step) {
        for (int frame = 0; frame < 600; ++frame) {
            if (tutorial->CurrentStep() == step && !tutorial->IsStepOnLoading() && Shown(tutorial->curtain)) {
                return;
            }
            engine::Engine::Step();
        }
        FAIL() << "step " << step << " did not show";
    }
    // Plays the rest of the level by tapping a free pair at a time, until the game is over.
    void PlayToTheEnd() {
        for (int pairs = 0; pairs < 80 && gameOvers.empty(); ++pairs) {
            if (rules->State() == RiZadezadGameState::PLAY && !board->IsOnItemUse()) {
                auto pair = rules->GetMatchablePair();
                ASSERT_TRUE(pair.has_value());
                for (const Tile* tile : {pair->first, pair->second}) {
                    Tap(tile->Ground().x, tile->Ground().y, tile->LayerIndex());
                }
            }
            Run(0.8f);
        }
        Run(3.0f);
        ASSERT_FALSE(gameOvers.empty());
    }

    std::shared_ptr<MemoryRecords> records = std::make_shared<MemoryRecords>();
    VoTutorialManager* tutorial = nullptr;
};

TEST(VoTutorialManagerTables, LinesAreUpperCasedAndStepsFindTheirCells) {
    EXPECT_EQ(VoTutorialManager::GetTobbinLine(0, 0), "HI! I'M PEMMO.\nI LOST ALL MY FOOD.\nHELP ME TO FIND THEM.");
    EXPECT_EQ(VoTutorialManager::GetTobbinLine(2, 0),
              "TRY 'SHUFFLE' AS MANY\nAS YOU WANT. IT \nSHUFFLES TILES INSTANTLY!");
    EXPECT_EQ(VoTutorialManager::GetTobbinLine(9, 0), "YOU CAN TOUCH\nTHE TILE TO SEE\nTHE TILE TYPE.");
    for (auto [lesson, step] : std::vector<std::pair<int, int>>{{0, 3}, {10, 0}, {-1, 0}, {2, 1}, {0, -1}}) {
        EXPECT_EQ(VoTutorialManager::GetTobbinLine(lesson, step), "") << lesson << "/" << step;
    }

    VoTutorialManager::Step step;
    step.Type = VoTutorialManager::kTargetStep;
    step.MaskPos = {{9, 14, 4}, {11, 14, 4}};
    EXPECT_EQ(step.GetMaskIndex({9.9f, 14.2f, 4.7f}), 0); // cut to whole numbers
    EXPECT_EQ(step.GetMaskIndex({11.0f, 14.0f, 4.0f}), 1);
    EXPECT_EQ(step.GetMaskIndex({9.0f, 14.0f, 3.0f}), -1);
    step.SetTargetSelected(-1); // no mask: nothing changes
    step.SetTargetSelected(2);
    EXPECT_FALSE(step.targetSelected[0] || step.targetSelected[1]);
    step.SetTargetSelected(1);
    step.SetTargetSelected(0);
    EXPECT_TRUE(step.IsBothTargetSelected());
    step.SetTargetSelected(1); // a second tap clears the flag again
    EXPECT_FALSE(step.IsBothTargetSelected());
}

TEST_F(VoTutorialManagerTest, TutorialLevelsAreTheLessonsNotClearedWithTheTenthNeverCounted) {
    const std::map<int, bool> expected{{0, true},   {1, true},   {2, false},  {3, true},  {4, true},
                                       {6, true},   {9, true},   {11, true},  {12, true}, {17, true},
                                       {16, false}, {99, false}, {-1, false}, {59, false}};
    for (const auto& [level, isTutorial] : expected) {
        EXPECT_EQ(VoTutorialManager::IsTutorialLevel(level), isTutorial) << level;
    }
    Flags()[4] = true; // the lesson of level 6
    EXPECT_FALSE(VoTutorialManager::IsTutorialLevel(6));
    EXPECT_TRUE(VoTutorialManager::IsTutorialLevel(9));
}

TEST_F(VoTutorialManagerTest, TheOverlaySitsAboveTheBoardAndBelowThePopups) {
    EXPECT_GT(tutorial->tutorialCam->depth(), playCam->depth());
    EXPECT_LT(tutorial->tutorialCam->depth(), VoScene::PopupBaseDepth());
    EXPECT_EQ(tutorial->maskObjects.size(), static_cast<std::size_t>(TutorialLayout::kMaskCount));
    EXPECT_EQ(tutorial->items.size(), 4u);
    EXPECT_EQ(tutorial->lureEffects.size(), 4u);
    EXPECT_EQ(tutorial->selectEffects.size(), 4u);
    EXPECT_EQ(VoTutorialManager::State(), State::NONE);
    EXPECT_FALSE(Shown(tutorial->curtain) || Shown(tutorial->popupObj) || Shown(tutorial->timerMask));
    EXPECT_EQ(ShownMasks(), 0);
}

TEST_F(VoTutorialManagerTest, APopupOverTheLessonTakesTheTapsOfItsCurtain) {
    StartLesson(0);
    WaitForStep(0);
    ASSERT_TRUE(VoScene::ShowPopup(VoUIController::kShufflingPopup));
    Run(0.5f);
    TapCurtain();
    EXPECT_FALSE(tutorial->IsTargetSatisfied());
    ASSERT_TRUE(VoScene::ClosePopup(VoUIController::kShufflingPopup));
    Run(0.5f);
    TapCurtain();
    EXPECT_TRUE(tutorial->IsTargetSatisfied());
}

TEST_F(VoTutorialManagerTest, LessonZeroRunsByCurtainAndMaskedTilesAndIsKeptAtTheWin) {
    int answers = 0;
    StartLesson(0);
    VoTutorialManager::onFullfillTarget += engine::Delegate<>::Static("count", [&answers] { ++answers; });
    EXPECT_EQ(VoTutorialManager::State(), State::ONGOING);
    EXPECT_EQ(Count("popup_tutorial"), 1) << testing::PrintToString(sounds);
    EXPECT_EQ(tutorial->msg->text(), VoTutorialManager::GetTobbinLine(0, 0));

    // Step 0: information, answered on the curtain only once it has finished showing.
    TapCurtain(); // still loading: dropped
    EXPECT_EQ(answers, 0);
    WaitForStep(0);
    EXPECT_TRUE(Shown(tutorial->tapToContinue));
    EXPECT_EQ(ShownMasks(), 0);
    TapCurtain();
    EXPECT_EQ(answers, 1);

    // Step 1: the holes lie over the two tiles on the screen; the curtain does nothing now.
    WaitForStep(1);
    EXPECT_EQ(tutorial->msg->text(), VoTutorialManager::GetTobbinLine(0, 1));
    EXPECT_FALSE(Shown(tutorial->tapToContinue));
    ASSERT_EQ(ShownMasks(), 2);
    for (int i = 0; i < 2; ++i) {
        const TilePos cell = tutorial->CurrentStepData()->MaskPos[static_cast<std::size_t>(i)];
        const engine::Vector3 hole = tutorial->tutorialCam->WorldToScreenPoint(
            tutorial->maskObjects[static_cast<std::size_t>(i)]->transform()->position());
        const engine::Vector3 tile = ScreenPointOf(board->GetTileByPos(cell));
        EXPECT_NEAR(hole.x, tile.x, 1.0f);
        EXPECT_NEAR(hole.y, tile.y, 1.0f);
    }
    TapCurtain();
    EXPECT_EQ(answers, 1);
    TapMask(0);
    EXPECT_EQ(board->selectedTile.Get(), View(7, 20, 0));
    TapMask(1);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(Shown(tutorial->curtain));
    // A tap reported while the pair still flies is no answer.
    VoTutorialManager::SetTargetSelect({7, 20, 0});
    VoTutorialManager::SetTargetSelect({13, 20, 0});
    EXPECT_EQ(answers, 2);

    // Step 2: the upper pair; the cells of both target steps keep their veil whenever the overlay hides.
    WaitForStep(2);
    EXPECT_EQ(TileAt(7, 20, 0)->State(), Tile::TileState::MATCHED);
    EXPECT_EQ(tutorial->NeedMaskTiles(), (std::vector<TilePos>{{7, 20, 0}, {13, 20, 0}, {6, 16, 1}, {14, 16, 1}}));
    TapMask(0);
    TapMask(1);
    EXPECT_EQ(answers, 3);
    Run(0.1f);
    EXPECT_EQ(VoTutorialManager::State(), State::WAIT);
    EXPECT_FALSE(VoTutorialManager::HasNextStep());

    PlayToTheEnd();
    EXPECT_EQ(gameOvers.back(), RiZadezadGameState::WIN);
    EXPECT_EQ(VoTutorialManager::State(), State::END);
    EXPECT_TRUE(Flags()[0]);
    EXPECT_NE(records->records["REC_GAMEDATA"].find("\"tutorialCleared\":[true,false"), std::string::npos)
        << records->records["REC_GAMEDATA"];
    EXPECT_FALSE(VoTutorialManager::IsTutorialLevel(0));
    EXPECT_FALSE(VoTutorialManager::onClickTarget.HasSubscribers());
    EXPECT_FALSE(VoTutorialManager::onFullfillTarget.HasSubscribers());
    EXPECT_FALSE(Logged("VoTutorialManager")) << problems.front();
}

TEST_F(VoTutorialManagerTest, ALevelLeftOrLostKeepsTheLessonForTheNextPlay) {
    StartLesson(0);
    WaitForStep(0);
    TapCurtain();
    WaitForStep(1);
    board->ForceGameOver();
    Run(2.0f);
    board->Reset();
    EXPECT_EQ(VoTutorialManager::State(), State::END);
    EXPECT_FALSE(Flags()[0]);
    EXPECT_TRUE(records->records["REC_GAMEDATA"].empty()); // nothing saved
    EXPECT_FALSE(Shown(tutorial->curtain));
    EXPECT_EQ(ShownMasks(), 0);
    EXPECT_FALSE(VoTutorialManager::onClickTarget.HasSubscribers());

    // The next play of the level starts the lesson from its first step.
    ASSERT_TRUE(VoTutorialManager::IsTutorialLevel(0));
    StartLesson(0);
    EXPECT_EQ(VoTutorialManager::State(), State::ONGOING);
    EXPECT_EQ(tutorial->CurrentStep(), 0);
    EXPECT_EQ(tutorial->TutorialIndex(), 0);
}

TEST_F(VoTutorialManagerTest, InfoStepHolesTakeNoAnswerAndOnlyTheCurtainDoes) {
    StartLesson(4); // the baby-bird lesson: five holes on its information step
    WaitForStep(0);
    ASSERT_EQ(ShownMasks(), 5);
    EXPECT_TRUE(Shown(tutorial->tapToContinue));
    TapMask(0);
    EXPECT_EQ(board->selectedTile.Get(), nullptr);
    EXPECT_EQ(tutorial->CurrentStep(), 0);
    EXPECT_FALSE(tutorial->IsTargetSatisfied());
    TapCurtain();
    EXPECT_TRUE(tutorial->IsTargetSatisfied());
    WaitForStep(1);
    EXPECT_EQ(ShownMasks(), 2);
    EXPECT_TRUE(tutorial->NeedMaskTiles().empty()); // only lesson 0 keeps its cells veiled
}

TEST_F(VoTutorialManagerTest, TheShuffleCopyStaysUsableAndDoesNothingWhileAShuffleRuns) {
    StartLesson(3);
    WaitForStep(0);
    EXPECT_TRUE(VoTutorialManager::IsItemTutorial());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Shown(tutorial->items[static_cast<std::size_t>(k)]), k == 2) << k;
        EXPECT_EQ(Shown(tutorial->lureEffects[static_cast<std::size_t>(k)]), k == 2) << k;
    }
    EXPECT_EQ(ShownMasks(), 0);
    engine::GameObject* copy = tutorial->items[2].Get();

    TapPart(copy);
    EXPECT_TRUE(board->IsOnItemUse());
    EXPECT_FALSE(Shown(tutorial->lureEffects[2]));
    EXPECT_FALSE(Shown(tutorial->curtain));
    EXPECT_TRUE(tutorial->selectEffects[2]->isPlaying());
    EXPECT_EQ(VoTutorialManager::State(), State::WAIT);
    EXPECT_EQ(rules->ShuffleUsed(), 0); // a free use
    const int shuffleSounds = Count("item_shuffle");
    EXPECT_GE(shuffleSounds, 1);

    // During the running shuffle (its popup not open yet) the copy hides the overlay and does nothing else.
    ASSERT_FALSE(VoScene::IsPopupOpen());
    tutorial->lureEffects[2]->SetActive(true);
    tutorial->OnClickTutorialItem(copy->GetComponent<engine::TapItem>());
    EXPECT_FALSE(Shown(tutorial->lureEffects[2]));
    EXPECT_EQ(Count("item_shuffle"), shuffleSounds);
    EXPECT_TRUE(Shown(tutorial->items[2]));

    for (int frame = 0; frame < 600 && board->IsOnItemUse(); ++frame) {
        engine::Engine::Step();
    }
    ASSERT_FALSE(board->IsOnItemUse());
    Run(0.5f);
    TapPart(copy);
    EXPECT_TRUE(board->IsOnItemUse());
    EXPECT_GT(Count("item_shuffle"), shuffleSounds);
}

// Each booster lesson shows only its own copy, and a tap on it is a free use of that booster.
TEST_F(VoTutorialManagerTest, EachBoosterCopyUsesItsOwnBoosterForFree) {
    struct Case {
        int level;
        int copy;
        const char* sound;
    };
    for (const Case& c : {Case{6, 0, "item_hint"}, Case{9, 1, "item_bomb"}, Case{12, 3, "item_timer"}}) {
        SCOPED_TRACE(c.sound);
        StartLesson(c.level);
        WaitForStep(0);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Shown(tutorial->items[static_cast<std::size_t>(k)]), k == c.copy) << k;
        }
        const int before = Count(c.sound);
        TapPart(tutorial->items[static_cast<std::size_t>(c.copy)].Get());
        EXPECT_GT(Count(c.sound), before);
        EXPECT_EQ(VoTutorialManager::State(), State::WAIT);
        Run(2.0f);
        EXPECT_EQ(rules->HintUsed() + rules->BombUsed() + rules->TimerUsed(), 0);
        if (c.copy == 0) {
            EXPECT_TRUE(rules->IsHintOn());
        }
        board->Reset();
        EXPECT_EQ(VoTutorialManager::State(), State::END);
        EXPECT_FALSE(Shown(tutorial->items[static_cast<std::size_t>(c.copy)]));
    }
}

TEST_F(VoTutorialManagerTest, TheTimeLimitLessonHoldsTheClockUntilTheCurtainTap) {
    StartLesson(11);
    EXPECT_EQ(tutorial->TutorialIndex(), VoTutorialManager::kTimeLimitLesson);
    EXPECT_TRUE(Shown(tutorial->timerMask));
    EXPECT_TRUE(board->onPauseTime);
    const engine::Vector3 hole =
        tutorial->tutorialCam->WorldToScreenPoint(tutorial->timerMask->transform()->position());
    const engine::Vector3 clock = playCam->WorldToScreenPoint(board->timeMissionRoot->transform()->position());
    EXPECT_NEAR(hole.x, clock.x, 1.0f);
    EXPECT_NEAR(hole.y, clock.y, 1.0f);
    WaitForStep(0);
    Run(1.0f);
    EXPECT_TRUE(board->onPauseTime);
    TapCurtain();
    EXPECT_FALSE(board->onPauseTime);
    EXPECT_FALSE(Shown(tutorial->timerMask));
    Run(0.1f);
    EXPECT_EQ(VoTutorialManager::State(), State::WAIT);
}

// The tiles a step points at are drawn at full brightness through holes in the curtain, every other tile under it:
// both target steps of lesson 1 (two flowers, then two seasons).
TEST_F(VoTutorialManagerTest, WhatAStepPointsAtIsLitAndTheRestDimmed) {
    StartLesson(1);
    for (int step = 0; step < 2; ++step) {
        WaitForStep(step);
        Run(0.1f);
        const engine::DrawList frame = engine::Graphics::BuildDrawList();
        const std::vector<TilePos> targets = tutorial->CurrentStepData()->MaskPos;
        std::vector<engine::Rect> lit;
        for (const TilePos& cell : targets) {
            SCOPED_TRACE("step " + std::to_string(step) + ", target " + testing::PrintToString(cell));
            const TileUI* view = board->GetTileByPos(cell);
            ASSERT_NE(view, nullptr);
            const engine::DrawItem* face = FaceItem(frame, *view);
            ASSERT_NE(face, nullptr);
            lit.push_back(face->ScreenRect());
            EXPECT_EQ(CurtainOver(frame, ScreenPointOf(view)), 0);
            EXPECT_FALSE(view->mask->gameObject()->activeSelf()) << "the blocked veil darkens it";
            EXPECT_EQ(face->color, engine::Color::white());
        }
        int dimmed = 0;
        for (const auto& ref : board->tiles) {
            const TileUI* view = ref.Get();
            if (view == nullptr || view->TileState() == Tile::TileState::MATCHED ||
                std::find(targets.begin(), targets.end(),
                          TilePos{static_cast<float>(view->X()), static_cast<float>(view->Y()),
                                  static_cast<float>(view->Z())}) != targets.end()) {
                continue;
            }
            const engine::Vector3 centre = ScreenPointOf(view);
            // A lower tile whose middle lies under a target shows only through the target's hole.
            if (std::any_of(lit.begin(), lit.end(), [&](const engine::Rect& r) {
                    return r.Contains({centre.x, centre.y});
                })) {
                continue;
            }
            EXPECT_EQ(CurtainOver(frame, centre), 1)
                << testing::PrintToString(view->X()) << "," << view->Y() << "," << view->Z();
            ++dimmed;
        }
        EXPECT_GE(dimmed, 10);
        TapMask(0);
        TapMask(1);
    }
}

// The time-limit lesson's clock shows through its hole while the curtain dims the rest.
TEST_F(VoTutorialManagerTest, TheTimeLimitLessonsClockIsLitThroughItsHole) {
    StartLesson(11);
    WaitForStep(0);
    const engine::DrawList frame = engine::Graphics::BuildDrawList();
    EXPECT_EQ(CurtainOver(frame, playCam->WorldToScreenPoint(board->timeMissionRoot->transform()->position())), 0);
    EXPECT_EQ(CurtainOver(frame, {30.0f, 700.0f, 0.0f}), 1);
    TapCurtain();
    EXPECT_EQ(CurtainOver(engine::Graphics::BuildDrawList(), {30.0f, 700.0f, 0.0f}), 0) << "the curtain is gone";
}

// The speech bubble keeps inside the safe area, below the HUD's score row and clear of the pause button's column
// (x from 2.5), wherever a lesson step asks for it.
TEST(VoTutorialBubbleTest, TheBubbleStaysInsideTheSafeAreaAndOffTheHudsControls) {
    constexpr float kBubbleHalfWidth = 2.8f;
    constexpr float kPauseColumn = 2.5f;
    const struct {
        float wantedY;
        float viewTop;
        float safeTopBand;
        float placedY;
    } cases[] = {
        {5.5f, 6.4f, 0.0f, 4.2f}, // the design screen: the highest lesson place comes down under the score row
        {4.0f, 6.4f, 0.0f, 4.0f}, // already below it: kept
        {0.0f, 6.4f, 0.0f, 0.0f}, // over the board's middle: kept
        {5.5f, 7.8f, 0.6f, 5.0f}, // a taller phone with a notch: the top of the view less the band
        {5.5f, 6.4f, 0.5f, 3.7f}, // a notch on the design screen
    };
    for (const auto& c : cases) {
        const engine::Vector3 placed =
            VoTutorialManager::BubblePosition({0.0f, c.wantedY, -1.0f}, c.viewTop, c.safeTopBand);
        SCOPED_TRACE(c.wantedY);
        EXPECT_NEAR(placed.y, c.placedY, 1e-4f);
        EXPECT_FLOAT_EQ(placed.z, -1.0f);
        EXPECT_LE(placed.y + VoTutorialManager::kBubbleHalfHeight,
                  c.viewTop - c.safeTopBand - VoTutorialManager::kHudScoreBand + 1e-4f);
        EXPECT_LT(placed.x + kBubbleHalfWidth, kPauseColumn);
        EXPECT_GT(placed.x - kBubbleHalfWidth, -3.6f) << "inside the screen's width";
    }
}

} // namespace
} // namespace boardtest
