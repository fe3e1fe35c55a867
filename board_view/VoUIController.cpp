// Set-up, teardown, lookups and the auto-zoom of the board view. Taps and matches are in
// VoUIControllerMatch.cpp, boosters, clocks and the end of a game in VoUIControllerItems.cpp.
#include "board_view/VoUIController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board_rules/RiZadezad.h"
#include "board_view/AnimationTime.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/ComboTimer.h"
#include "board_view/IPlayOverlay.h"
#include "board_view/ITobbinView.h"
#include "board_view/ScoreProgress.h"
#include "board_view/TileUI.h"
#include "board_view/TutorialLayout.h"
#include "board_view/VoMissionItem.h"
#include "board_view/VoTutorialManager.h"
#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"

VoUIController* VoUIController::instance = nullptr;
engine::Event<> VoUIController::onNoInputOverEightSeconds;
bool VoUIController::isTimePaused = false;
bool VoUIController::isFirstTileClick = false;
float VoUIController::oneGamePlayingTime = 0.0f;

namespace {

// The last pack-0 level (0-based) whose booster buttons follow their saved unlock state.
constexpr int kLastLessonLevel = 16;
// Id of the board root's zoom tweens.
constexpr const char* kZoomTweenId = "VoUIController.zoom";

bool IsMatched(const TileUI* view) {
    return view->TileState() == Tile::TileState::MATCHED;
}

// The game record's switch; the record's default (on) when no game data is loaded.
bool IsAutoZoomOn() {
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr) {
        return Data::Setting{}.isAutoZoomOn;
    }
    return root->gameData->record().setting.isAutoZoomOn;
}

} // namespace

VoUIController::~VoUIController() {
    if (instance == this) {
        instance = nullptr;
    }
}

void VoUIController::ResetStatics() {
    instance = nullptr;
    onNoInputOverEightSeconds.Clear();
    isTimePaused = false;
    isFirstTileClick = false;
    oneGamePlayingTime = 0.0f;
}

void VoUIController::Awake() {
    instance = this;
}

void VoUIController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

engine::Coroutine VoUIController::StartBoardRoutine(engine::Routine routine) {
    std::erase_if(boardRoutines, [](const engine::Coroutine& c) { return !c.IsRunning(); });
    engine::Coroutine started = StartCoroutine(std::move(routine));
    if (started.IsRunning()) {
        boardRoutines.push_back(started);
    }
    return started;
}

// ---- set-up ----

void VoUIController::OnSetup(RiZadezad& rules) {
    AppConfig::LogTog(" UICONTROLLER.온셋업()!!!=========== ");
    mahjong = &rules;
    ++setupGeneration;
    if (blocker) {
        blocker->SetActive(true);
    }
    tileOnAnimation = 0;
    bannerHeight = CommonFunc::BannerHeightInWorld(qk2dCam.Get());
    InitTobbin();
    InitTiles(rules.Tiles());
    InitBoard();
    InitMissions(rules.CurrentLevel().Missions());
    InitOverlay();
    // Baby birds the rules freed while they were being built: collected now that the board can count them.
    std::vector<TilePos> freed;
    freed.swap(pendingBabyBirds);
    for (std::size_t i = 0; i < freed.size(); ++i) {
        rules.UpdateScore(kBabyBirdScore);
        rules.UpdateMission(VoMission::MType::BABYBIRD, 1);
    }
    InitTutorial();
    StartBoardRoutine(EnterAnimation([this] { OnGameStartCompleted(); }));
    oneGamePlayingTime = 0.0f;
}

void VoUIController::InitTobbin() {
    if (tobbin) {
        if (auto* view = tobbin->gameObject()->GetComponent<ITobbinView>()) {
            view->Init();
        }
        tobbin->Rebind();
    }
    if (tobbinRoot) {
        tobbinRoot->SetActive(false);
        tobbinRoot->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
}

engine::Vector3 VoUIController::TileLocalPosition(int gx, int gy, int layer, float cx, float cy) {
    const auto x = static_cast<float>(gx);
    const auto y = static_cast<float>(gy);
    const auto l = static_cast<float>(layer);
    return {(x - cx) * kCellWidth + kLayerShiftX * l, (y - cy) * kCellHeight + kLayerShiftY * l,
            0.2f * y - 0.2f * x - 3.0f * l + 2.0f};
}

void VoUIController::InitTiles(const std::vector<Tile*>& tileList) {
    tiles.clear();
    int minX = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int minY = minX;
    int maxY = maxX;
    for (const Tile* tile : tileList) {
        const Point g = tile->Ground();
        minX = std::min(minX, g.x);
        maxX = std::max(maxX, g.x);
        minY = std::min(minY, g.y);
        maxY = std::max(maxY, g.y);
    }
    const float cx = tileList.empty() ? 0.0f : static_cast<float>(minX + maxX) / 2.0f;
    const float cy = tileList.empty() ? 0.0f : static_cast<float>(minY + maxY) / 2.0f;
    AppConfig::LogTog("}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}} UI CONTROL :: _tiles.count : " +
                      std::to_string(tileList.size()));

    for (Tile* tile : tileList) {
        TileUI* view = VoKWPool::GetItem<TileUI>(TileUI::kPoolItem, board.Get());
        if (view == nullptr) {
            AppConfig::LogError("VoUIController.InitTiles: no tile view from the pool");
            continue;
        }
        SetLayerRecursively(view->gameObject(), gameObject()->layer());
        view->Init(tile);
        view->onClickTile += engine::Delegate<TileUI*>::Method(this, &VoUIController::OnClickTile, "OnClickTile");
        const Point g = tile->Ground();
        const engine::Vector3 pos = TileLocalPosition(g.x, g.y, tile->LayerIndex(), cx, cy);
        view->originLocalPos = pos;
        view->transform()->SetLocalPosition(pos);
        view->SetMatchable(tile->State() == Tile::TileState::MATCHABLE);
        // A tile already taken while the rules were built (a freed baby bird) has nothing to show.
        if (tile->State() == Tile::TileState::MATCHED) {
            view->gameObject()->SetActive(false);
        }
        tiles.emplace_back(view);
    }
}

void VoUIController::InitBoard() {
    engine::Camera* camera = qk2dCam ? qk2dCam->screenCamera() : nullptr;
    if (qk2dCam) {
        qk2dCam->UpdateCameraMatrices();
    }
    const engine::Vector2 ext = CommonFunc::CamExtents(camera);
    // The area is centred on the view; where its bottom edge would reach the booster row, it gives up that strip.
    // The row keeps to the bottom of the view, so on a view taller than the design it sits lower by the difference.
    const float boosterRowTop = TutorialLayout::kBoosterButtonPositions[0].y +
                                TutorialLayout::kBoosterButtonSize / 200.0f - (ext.y - kDesignHalfHeight) +
                                kBoosterRowMargin;
    boosterRowReserve = std::max(0.0f, boosterRowTop + ext.y * kCameraHeightShare);
    CAMERA_BOUNDS = {2.0f * ext.x * kCameraWidthShare,
                     2.0f * ext.y * kCameraHeightShare - bannerHeight - boosterRowReserve};
    if (boardRoot) {
        const engine::Vector3 scale = GetBoardScale();
        boardRoot->SetLocalScale(scale);
        boardRoot->SetLocalPosition(GetCurrentLevelCenter(-1.0f));
    }
    if (bombEffect) {
        bombEffect->Stop();
    }
    if (timerEffect) {
        timerEffect->Stop();
    }
}

engine::Vector3 VoUIController::GetBoardScale() {
    int minX = std::numeric_limits<int>::max();
    int maxX = std::numeric_limits<int>::min();
    int minY = minX;
    int maxY = maxX;
    bool any = false;
    for (const auto& ref : tiles) {
        const TileUI* view = ref.Get();
        if (view == nullptr || IsMatched(view)) {
            continue;
        }
        any = true;
        minX = std::min(minX, view->X());
        maxX = std::max(maxX, view->X());
        minY = std::min(minY, view->Y());
        maxY = std::max(maxY, view->Y());
    }
    if (!any) {
        BOARD_BOUNDS = {0.0f, 0.0f};
        return {kMaxBoardScale, kMaxBoardScale, 1.0f};
    }
    BOARD_BOUNDS = {static_cast<float>(maxX - minX + 1) * kCellWidth,
                    static_cast<float>(maxY - minY + 1) * kCellHeight};
    const float s = std::clamp(std::min(CAMERA_BOUNDS.x / BOARD_BOUNDS.x, CAMERA_BOUNDS.y / BOARD_BOUNDS.y),
                               kMinBoardScale, kMaxBoardScale);
    return {s, s, 1.0f};
}

engine::Vector3 VoUIController::GetCurrentLevelCenter(float zoom) {
    if (zoom == -1.0f) {
        zoom = boardRoot ? boardRoot->localScale().x : 1.0f;
    }
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float minY = minX;
    float maxY = maxX;
    bool any = false;
    for (const auto& ref : tiles) {
        const TileUI* view = ref.Get();
        if (view == nullptr || IsMatched(view)) {
            continue;
        }
        any = true;
        // The resting place: the same as the local position whenever the view is not in an animation.
        const engine::Vector3 p = view->originLocalPos;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!any) {
        return {0.0f, 0.0f, 0.0f};
    }
    const float k = zoom / kMaxBoardScale * 0.45f;
    return {-k * (minX + maxX), -k * (minY + maxY - bannerHeight) + boosterRowReserve / 2.0f, 0.0f};
}

void VoUIController::InitMissions(const std::vector<std::unique_ptr<VoMission>>& missions) {
    for (const auto& ref : missionItems) {
        VoMissionItem* cell = ref.Get();
        if (cell == nullptr) {
            continue;
        }
        // The fixed time cell stays in the scene: it is only unbound from its mission.
        if (cell == timeMissionItem.Get()) {
            cell->Unbind();
        } else {
            cell->Abandon();
        }
    }
    missionItems.clear();
    if (timeMissionRoot) {
        timeMissionRoot->SetActive(false);
    }
    const bool hasTime = std::any_of(missions.begin(), missions.end(),
                                     [](const auto& m) { return m && m->Type() == VoMission::MType::TIME; });
    engine::Vector3 slots[2] = {{-0.7f, 0.0f, -1.0f}, {0.7f, 0.0f, -1.0f}};
    if (missions.size() == 1 || hasTime) {
        slots[0] = {0.0f, 0.0f, -1.0f};
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        VoMission* mission = missions[i].get();
        if (mission == nullptr) {
            continue;
        }
        VoMissionItem* cell = nullptr;
        if (mission->Type() == VoMission::MType::TIME) {
            if (timeMissionRoot) {
                timeMissionRoot->SetActive(true);
            }
            cell = timeMissionItem.Get();
            if (cell != nullptr) {
                cell->gameObject()->SetActive(true);
            }
        } else if (i >= 2) {
            AppConfig::LogError("VoUIController.InitMissions: no slot for mission " + std::to_string(i) +
                                ", the cell is left out");
            continue;
        } else {
            cell = VoKWPool::GetItem<VoMissionItem>(VoMissionItem::kPoolName,
                                                    missionRoot ? missionRoot->transform() : nullptr);
            if (cell != nullptr) {
                SetLayerRecursively(cell->gameObject(), gameObject()->layer());
                cell->transform()->SetLocalPosition(slots[i]);
                cell->transform()->SetLocalScale({0.65f, 0.65f, 1.0f});
            }
        }
        if (cell == nullptr) {
            AppConfig::LogError("VoUIController.InitMissions: no cell for mission " + std::to_string(i));
            continue;
        }
        cell->Init(mission, VoMissionItem::ItemType::OVERLAY);
        missionItems.emplace_back(cell);
    }
}

void VoUIController::InitOverlay() {
    if (scoreProgress && mahjong != nullptr) {
        const auto& thresholds = mahjong->CurrentLevel().StarScores();
        scoreProgress->Init(std::vector<int>(thresholds.begin(), thresholds.end()));
        // Once per board, even when a set-up follows another without a reset.
        scoreProgress->onChangeStarCount -=
            engine::Delegate<int>::Method(this, &VoUIController::OnChangeStarCount, "OnChangeStarCount");
        scoreProgress->onChangeStarCount +=
            engine::Delegate<int>::Method(this, &VoUIController::OnChangeStarCount, "OnChangeStarCount");
    }
    if (scoreText) {
        scoreText->SetText("0");
    }
    UpdatePlayItems();
}

ItemForceUnlockType VoUIController::PlayItemsUnlockType(bool isDaily, int packNumber, int levelNumber,
                                                        bool hasTimeMission) {
    if (isDaily) {
        return ItemForceUnlockType::NORMAL;
    }
    if (packNumber == 0 && levelNumber <= kLastLessonLevel) {
        return ItemForceUnlockType::NONE;
    }
    return hasTimeMission ? ItemForceUnlockType::TIMER : ItemForceUnlockType::NORMAL;
}

void VoUIController::UpdatePlayItems() {
    if (mahjong == nullptr) {
        return;
    }
    const Level& level = mahjong->CurrentLevel();
    AppConfig::LogTog(std::to_string(level.LevelNumber()) + "pppppppppppppppppppppppppppppppp");
    const ItemForceUnlockType type =
        PlayItemsUnlockType(mahjong->IsDailyGame(), level.PackNumber(), level.LevelNumber(),
                            mahjong->HasMissionType(VoMission::MType::TIME));
    if (IPlayOverlay* overlay = playOverlay.Get()) {
        overlay->UpdateItems(type);
    }
}

void VoUIController::InitTutorial() {
    if (tutorialBlocker) {
        tutorialBlocker->SetActive(false);
    }
    if (mahjong == nullptr) {
        return;
    }
    const Level& level = mahjong->CurrentLevel();
    if (mahjong->IsDailyGame() || level.PackNumber() != 0 || !VoTutorialManager::IsTutorialLevel(level.LevelNumber())) {
        return;
    }
    // A lesson still READY when its level is restarted keeps its subscribers: subscribed once.
    const auto onClickTarget =
        engine::Delegate<TilePos>::Method(this, &VoUIController::OnClickTutorialMask, "OnClickTutorialMask");
    const auto onFullfillTarget =
        engine::Delegate<>::Method(this, &VoUIController::OnFullfillTarget, "OnFullfillTarget");
    VoTutorialManager::onClickTarget -= onClickTarget;
    VoTutorialManager::onClickTarget += onClickTarget;
    VoTutorialManager::onFullfillTarget -= onFullfillTarget;
    VoTutorialManager::onFullfillTarget += onFullfillTarget;
    VoTutorialManager::ReadyTutorial(level.LevelNumber(), this);
    if (tutorialBlocker) {
        tutorialBlocker->SetActive(true);
    }
}

engine::Routine VoUIController::EnterAnimation(std::function<void()> completion) {
    isEnterAnimationOn = true;
    if (mahjong != nullptr) {
        mahjong->SetIsShuffleOn(true);
    }
    for (const auto& ref : tiles) {
        if (TileUI* view = ref.Get(); view != nullptr && !IsMatched(view)) {
            view->transform()->SetLocalPosition(
                {view->originLocalPos.x, TileUI::SHUFFLE_DEST_Y, view->originLocalPos.z});
        }
    }
    co_await engine::WaitForSeconds(0.5f);

    const int top = mahjong != nullptr ? mahjong->CurrentLevel().TopLayerIndex() : 0;
    // The counter runs on across layers, so the pauses keep their rhythm over the whole board.
    int counter = 0;
    for (int layer = 0; layer <= top; ++layer) {
        std::vector<engine::Ref<TileUI>> layerViews;
        for (const auto& ref : tiles) {
            TileUI* view = ref.Get();
            if (view != nullptr && view->LayerIndex() == layer && view->gameObject()->activeSelf() &&
                !IsMatched(view)) {
                layerViews.push_back(ref);
            }
        }
        const int groupSize = static_cast<int>(layerViews.size()) / 5 + top + 1;
        while (!layerViews.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(layerViews.size()));
            if (TileUI* view = layerViews[static_cast<std::size_t>(index)].Get()) {
                view->PlayEnterAnim();
            }
            if (counter == groupSize) {
                co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 0.05f));
                VoKWSoundHelper::Play("tile_fall");
                counter = 0;
            }
            layerViews.erase(layerViews.begin() + index);
            ++counter;
        }
    }

    if (mahjong != nullptr) {
        mahjong->SetIsShuffleOn(false);
    }
    isEnterAnimationOn = false;
    if (VoTutorialManager::State() == VoTutorialManager::TutorialState::READY) {
        co_await engine::WaitForSeconds(0.5f);
        VoTutorialManager::StartTutorial();
    }
    completion();
}

void VoUIController::OnGameStartCompleted() {
    if (blocker) {
        blocker->SetActive(false);
    }
    if (comboTimer) {
        comboTimer->StartTimer();
    }
    StopTimer();
    StartTimer();
    if (onGameStart.HasSubscribers()) {
        onGameStart.Raise();
    }
}

// ---- auto-zoom ----

void VoUIController::Zoom() {
    if (mahjong == nullptr || !boardRoot || isEnterAnimationOn || mahjong->IsShuffleOn() || !IsAutoZoomOn()) {
        return;
    }
    const auto tutorial = VoTutorialManager::State();
    if (tutorial == VoTutorialManager::TutorialState::READY || tutorial == VoTutorialManager::TutorialState::ONGOING ||
        tutorial == VoTutorialManager::TutorialState::WAIT) {
        return;
    }
    if (GetLeftTilesOnBoard() == 0) {
        return;
    }
    const engine::Vector3 scale = GetBoardScale();
    const engine::Vector3 center = GetCurrentLevelCenter(scale.x);
    engine::Tweens::Kill(kZoomTweenId);
    engine::Tweens::Scale(boardRoot.Get(), scale, AnimationTime::CAMERA_ZOOM_TIME).SetId(kZoomTweenId);
    engine::Tweens::LocalMove(boardRoot.Get(), center, AnimationTime::CAMERA_ZOOM_TIME).SetId(kZoomTweenId);
}

// ---- teardown ----

void VoUIController::Reset() {
    if (comboTimer) {
        comboTimer->ResetTimer();
    }
    const auto tutorial = VoTutorialManager::State();
    if (tutorial == VoTutorialManager::TutorialState::ONGOING || tutorial == VoTutorialManager::TutorialState::WAIT) {
        VoTutorialManager::QuitTutorial();
    }
    if (scoreProgress) {
        scoreProgress->onChangeStarCount -=
            engine::Delegate<int>::Method(this, &VoUIController::OnChangeStarCount, "OnChangeStarCount");
        scoreProgress->Clear();
    }
    StopTimer();
    // Every routine of the old level ends here (the play-time count runs for the whole run), so none of them
    // reaches into the next one.
    for (const engine::Coroutine& routine : boardRoutines) {
        if (routine.IsRunning()) {
            StopCoroutine(routine);
        }
    }
    boardRoutines.clear();
    engine::Tweens::Kill(kZoomTweenId);
    engine::Tweens::Kill(kMatchTweenId);
    ++setupGeneration;
    for (const auto& ref : tiles) {
        TileUI* view = ref.Get();
        if (view == nullptr) {
            continue;
        }
        view->onClickTile -= engine::Delegate<TileUI*>::Method(this, &VoUIController::OnClickTile, "OnClickTile");
        engine::Tweens::KillTarget(view->transform());
        if (engine::Transform* pivot = view->FlipPivot()) {
            engine::Tweens::KillTarget(pivot);
        }
        engine::Tweens::Kill(TileUI::HintTweenId(view->X(), view->Y(), view->Z()));
        view->StopAllCoroutines();
        if (!view->IsPrepared()) {
            VoKWPool::Abandon(view->gameObject());
        }
    }
    tiles.clear();
    selectedTile = nullptr;
    mahjong = nullptr;
    pendingBabyBirds.clear();
    tileOnAnimation = 0;
    isEnterAnimationOn = false;
}

// ---- lookups and accessors ----

TileUI* VoUIController::GetTileByPos(TilePos pos) const {
    // A view bound to the tile the rules hold at that position wins over an old hidden view of the same cell.
    if (mahjong != nullptr) {
        const Tile* tile = mahjong->Item(static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z));
        if (tile != nullptr) {
            for (const auto& ref : tiles) {
                TileUI* view = ref.Get();
                if (view != nullptr && view->BoundTile() == tile && view->gameObject()->activeSelf()) {
                    return view;
                }
            }
        }
    }
    for (const auto& ref : tiles) {
        TileUI* view = ref.Get();
        if (view != nullptr && view->Pos() == pos) {
            return view;
        }
    }
    return nullptr;
}

void VoUIController::SetForceMatchable(TilePos pos, bool matchable) {
    if (TileUI* view = GetTileByPos(pos)) {
        view->SetMatchable(matchable);
    }
}

RiZadezad* VoUIController::GetMahjong() {
    return instance != nullptr ? instance->mahjong : nullptr;
}

engine::GameObject* VoUIController::MissionRoot() const {
    return missionRoot.Get();
}

bool VoUIController::IsOnItemUse() const {
    return mahjong != nullptr && (mahjong->IsBombOn() || mahjong->IsShuffleOn());
}

int VoUIController::GetLeftTilesOnBoard() const {
    int count = 0;
    for (const auto& ref : tiles) {
        const TileUI* view = ref.Get();
        if (view == nullptr) {
            continue;
        }
        const Tile::TileState state = view->TileState();
        if (state == Tile::TileState::MATCHABLE || state == Tile::TileState::UNMATCHABLE) {
            ++count;
        }
    }
    return count;
}
