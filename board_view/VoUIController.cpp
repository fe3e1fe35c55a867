// Set-up, teardown, lookups and the auto-zoom of the board view. Taps and matches are in
// VoUIControllerMatch.cpp, boosters, clocks and the end of a game in VoUIControllerItems.cpp.
#include "board_view/VoUIController.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "board_rules/RiZadezad.h"
#include "board_view/AnimationTime.h"
#include "board_view/BoardFit.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/ComboTimer.h"
#include "board_view/IPlayOverlay.h"
#include "board_view/ITobbinView.h"
#include "board_view/ScoreProgress.h"
#include "board_view/TileUI.h"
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
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "game_helpers/CommonFunc.h"

// The board that woke last, for the static lookups. Teardown clears it only while it still points
// at the object going away, so a newer board that has already taken over stays registered.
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

// Matched views stay in the tile list until Reset, so the fitting and the entry animation use this
// test to pass over them.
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

// The depth from the camera at which screen points are taken back to the world (any for these flat cameras).
constexpr float kScreenDepth = 10.0f;

// What a renderer draws, as a world box: none when it is hidden or draws nothing, nor for particles, which fly
// wherever their effect takes them.
std::optional<engine::Bounds> DrawnBounds(const engine::Renderer* renderer) {
    if (!renderer->isActiveAndEnabled() || dynamic_cast<const engine::ParticleSystem*>(renderer) != nullptr) {
        return std::nullopt;
    }
    const engine::Bounds b = renderer->bounds();
    // A box without area is dropped, because its corners would still stretch the measured extent
    // toward the point where the empty renderer stands.
    if (b.size.x <= 0.0f || b.size.y <= 0.0f) {
        return std::nullopt;
    }
    return b;
}

// The box around points added one by one.
struct Extent {
    // Tells an empty box from one at the origin. Without it the first comparison would run against
    // the default corners. Points (2, 3) and (5, 1) give low (2, 1) and high (5, 3).
    bool any = false;
    engine::Vector3 low;
    engine::Vector3 high;
    void Add(engine::Vector3 p) {
        if (!any) {
            low = high = p;
            any = true;
            return;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), 0.0f};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), 0.0f};
    }
    engine::Rect Rect() const { return any ? engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y) : engine::Rect{}; }
};

// What a tile view standing at its resting place draws, around that place in board units: the face with its side,
// the veil and the gold glow as shown; the 2 x 2 block of its ground when the art draws nothing measurable.
engine::Rect RestRect(const TileUI* view) {
    // The view must already stand at its resting place, since its current local position is
    // subtracted at the end. A tile at x = 3 drawn from 2.4 to 3.6 gives x = -0.6 and width 1.2,
    // which can later be laid around any resting place.
    const engine::Transform* t = view->transform();
    const engine::Transform* parent = t->parent();
    Extent extent;
    for (const engine::Renderer* renderer : view->gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        if (const std::optional<engine::Bounds> drawn = DrawnBounds(renderer)) {
            for (const engine::Vector3 corner : {drawn->min(), drawn->max()}) {
                // Taking the corners into the parent's space removes the board's present scale and
                // position, so a rectangle measured on a board left zoomed by the previous level
                // is still in unscaled board units.
                extent.Add(parent != nullptr ? parent->InverseTransformPoint(corner) : corner);
            }
        }
    }
    if (!extent.any) {
        return {-VoUIController::kCellWidth, -VoUIController::kCellHeight, 2.0f * VoUIController::kCellWidth,
                2.0f * VoUIController::kCellHeight};
    }
    const engine::Rect r = extent.Rect();
    const engine::Vector3 at = t->localPosition();
    return {r.x - at.x, r.y - at.y, r.width, r.height};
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
    // Finished handles are swept out on each start, so the list does not grow through a long
    // level. Reset stops what the list holds, so a routine that must not outlive its level has to
    // be started through here.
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
    // Only the address is kept, so the rules object must stay alive until Reset clears the
    // pointer.
    mahjong = &rules;
    // Raised both here and in Reset, so a number remembered from an earlier board no longer equals
    // the current one.
    ++setupGeneration;
    if (blocker) {
        // Stays up through the whole entry animation and comes down in OnGameStartCompleted.
        blocker->SetActive(true);
    }
    tileOnAnimation = 0;
    // BoardArea raises its lower edge by this height, so it has to be known before InitBoard fits
    // the board.
    bannerHeight = CommonFunc::BannerHeightInWorld(qk2dCam.Get());
    InitTobbin();
    InitTiles(rules.Tiles());
    // The mission cells and the booster buttons of this level first: the board is fitted clear of them as shown.
    InitMissions(rules.CurrentLevel().Missions());
    InitOverlay();
    InitBoard();
    // Baby birds the rules freed while they were being built: collected now that the board can count them.
    std::vector<TilePos> freed;
    // Swapping empties the member before the rules are called, so an entry added during the loop
    // cannot disturb the iteration. The loop has to follow InitOverlay, which writes 0 into the
    // score text and would wipe out the points shown.
    freed.swap(pendingBabyBirds);
    for (std::size_t i = 0; i < freed.size(); ++i) {
        rules.UpdateScore(kBabyBirdScore);
        rules.UpdateMission(VoMission::MType::BABYBIRD, 1);
    }
    // The lesson has to be prepared before the entry animation ends, because the animation looks
    // for the READY state there to decide whether to start it.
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

// The point (cx, cy) lands on the local origin. In z a step in x or y changes the depth by 0.2 and
// a layer by 3: cell (4, 2) gets 1.6 on layer 0 and -1.4 on layer 1. Layers therefore cannot mix
// in depth while y - x varies by less than 15 over the board.
engine::Vector3 VoUIController::TileLocalPosition(int gx, int gy, int layer, float cx, float cy) {
    const auto x = static_cast<float>(gx);
    const auto y = static_cast<float>(gy);
    const auto l = static_cast<float>(layer);
    return {(x - cx) * kCellWidth + kLayerShiftX * l, (y - cy) * kCellHeight + kLayerShiftY * l,
            0.2f * y - 0.2f * x - 3.0f * l + 2.0f};
}

void VoUIController::InitTiles(const std::vector<Tile*>& tileList) {
    tiles.clear();
    tileRects.clear();
    // The limits start inverted so that the first tile replaces all four. With no tiles they keep
    // these values, which is why the centre below has its own case for an empty list.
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
    // The middle between the outermost ground cells, not the average of all tiles. Columns 2 to 9
    // give 5.5, so column 2 stands 3.5 cells left of the origin; dividing as a float keeps the
    // half cell.
    const float cx = tileList.empty() ? 0.0f : static_cast<float>(minX + maxX) / 2.0f;
    const float cy = tileList.empty() ? 0.0f : static_cast<float>(minY + maxY) / 2.0f;
    AppConfig::LogTog("}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}} UI CONTROL :: _tiles.count : " +
                      std::to_string(tileList.size()));

    for (Tile* tile : tileList) {
        TileUI* view = VoKWPool::GetItem<TileUI>(TileUI::kPoolItem, board.Get());
        if (view == nullptr) {
            AppConfig::LogError("VoUIController.InitTiles: no tile view from the pool");
            // Skipping the tile adds to neither list, so tiles and tileRects keep matching
            // indices, which DrawnBoardRect relies on.
            continue;
        }
        SetLayerRecursively(view->gameObject(), gameObject()->layer());
        view->Init(tile);
        // Pooled views are used again, so Reset has to take this subscription off before it gives
        // them back.
        view->onClickTile += engine::Delegate<TileUI*>::Method(this, &VoUIController::OnClickTile, "OnClickTile");
        const Point g = tile->Ground();
        const engine::Vector3 pos = TileLocalPosition(g.x, g.y, tile->LayerIndex(), cx, cy);
        // The lasting record of the resting place. The entry animation moves the transform away
        // from it, while the fitting goes on reading this value.
        view->originLocalPos = pos;
        view->transform()->SetLocalPosition(pos);
        view->SetMatchable(tile->State() == Tile::TileState::MATCHABLE);
        // Measured after the position and the matchable look are set, since both affect the
        // result, and before a taken tile is hidden, since hidden renderers report no bounds and
        // the fallback block would be stored instead.
        tileRects.push_back(RestRect(view));
        // A tile already taken while the rules were built (a freed baby bird) has nothing to show.
        if (tile->State() == Tile::TileState::MATCHED) {
            view->gameObject()->SetActive(false);
        }
        tiles.emplace_back(view);
    }
}

void VoUIController::InitBoard() {
    if (qk2dCam) {
        // The fitting converts screen and viewport points through this camera, so its matrices
        // must be current first.
        qk2dCam->UpdateCameraMatrices();
    }
    if (boardRoot) {
        // The scale comes first because GetBoardScale also stores boardCentre, which
        // GetCurrentLevelCenter reads. The -1 passed there means the scale just set on the root.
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

void VoUIController::AddControl(engine::GameObject* object, engine::Camera* camera) {
    if (object == nullptr || camera == nullptr) {
        return;
    }
    // Reset leaves this list alone, so a control is registered once and serves every later level.
    // ControlRects passes over entries that are gone or hidden at the time of a fit.
    controls.push_back({object, camera});
}

engine::Rect VoUIController::DrawnBoardRect() const {
    Extent extent;
    for (std::size_t i = 0; i < tiles.size() && i < tileRects.size(); ++i) {
        const TileUI* view = tiles[i].Get();
        if (view == nullptr || IsMatched(view)) {
            // Leaving matched tiles out lets the box shrink as the board is cleared, and that is
            // what gives Zoom room to enlarge the rest. When no tile is left, the result is an
            // empty rectangle.
            continue;
        }
        // Kept around the resting place, so a view in flight or in a shuffle's spread counts where it comes to rest.
        const engine::Rect& r = tileRects[i];
        const engine::Vector3 rest = view->originLocalPos;
        extent.Add({r.xMin() + rest.x, r.yMin() + rest.y, 0.0f});
        extent.Add({r.xMax() + rest.x, r.yMax() + rest.y, 0.0f});
    }
    return extent.Rect();
}

std::vector<engine::Rect> VoUIController::ControlRects() const {
    std::vector<engine::Rect> rects;
    // Everything is expressed in the space of the root's parent. The root's own space changes with
    // each zoom and would make the obstacles seem to move.
    const engine::Transform* holder = boardRoot ? boardRoot->parent() : nullptr;
    const engine::Camera* boardCamera = qk2dCam ? qk2dCam->screenCamera() : nullptr;
    if (holder == nullptr || boardCamera == nullptr) {
        return rects;
    }
    for (const Control& control : controls) {
        const engine::GameObject* object = control.object.Get();
        const engine::Camera* camera = control.camera.Get();
        if (object == nullptr || camera == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        // Through the screen: a control may be drawn by another camera than the board's.
        Extent extent;
        for (const engine::Renderer* renderer : object->GetComponentsInChildren<engine::Renderer>()) {
            const std::optional<engine::Bounds> drawn = DrawnBounds(renderer);
            if (!drawn) {
                continue;
            }
            for (const engine::Vector3 corner : {drawn->min(), drawn->max()}) {
                engine::Vector3 screen = camera->WorldToScreenPoint(corner);
                // The depth came from the control's own camera and means nothing to the board's
                // camera, so it is replaced before the point is taken back to the world.
                screen.z = kScreenDepth;
                extent.Add(holder->InverseTransformPoint(boardCamera->ScreenToWorldPoint(screen)));
            }
        }
        if (extent.any) {
            const engine::Rect r = extent.Rect();
            // The gap is added on all four sides, so each obstacle grows by twice the gap in width
            // and in height.
            rects.push_back(engine::Rect::MinMaxRect(r.xMin() - kControlGap, r.yMin() - kControlGap,
                                                     r.xMax() + kControlGap, r.yMax() + kControlGap));
        }
    }
    return rects;
}

engine::Rect VoUIController::BoardArea() const {
    const engine::Transform* holder = boardRoot ? boardRoot->parent() : nullptr;
    const engine::Camera* camera = qk2dCam ? qk2dCam->screenCamera() : nullptr;
    if (holder == nullptr || camera == nullptr) {
        return {};
    }
    const engine::Vector3 low =
        holder->InverseTransformPoint(camera->ViewportToWorldPoint({0.0f, 0.0f, kScreenDepth}));
    const engine::Vector3 high =
        holder->InverseTransformPoint(camera->ViewportToWorldPoint({1.0f, 1.0f, kScreenDepth}));
    // Half of the unused share of the width goes to each side: with a view 10 units wide and a
    // share of 0.9 the margin would be 0.5 left and right. The height loses only the banner's
    // strip at the bottom.
    const float margin = (high.x - low.x) * (1.0f - kCameraWidthShare) / 2.0f;
    return engine::Rect::MinMaxRect(low.x + margin, low.y + bannerHeight, high.x - margin, high.y);
}

engine::Vector3 VoUIController::GetBoardScale() {
    // More than a getter: it measures the tiles left now and also stores their size, the gap and
    // the centre of the fit. Any placement by GetCurrentLevelCenter depends on the centre from the
    // latest call.
    const engine::Rect drawn = DrawnBoardRect();
    BOARD_BOUNDS = drawn.size();
    const BoardFit::Placement fit = BoardFit::Fit(drawn, BoardArea(), ControlRects(), kMaxBoardScale);
    if (!fit.clear) {
        AppConfig::LogWarning("VoUIController.GetBoardScale: no room between the controls; the board is fitted to the "
                              "view alone");
    }
    CAMERA_BOUNDS = fit.gap;
    boardCentre = fit.centre;
    // The lower limit keeps tiles from becoming too small, and it wins over the fit. When it
    // applies, the board can reach beyond the space that was found.
    const float s = std::max(fit.scale, kMinBoardScale);
    return {s, s, 1.0f};
}

engine::Vector3 VoUIController::GetCurrentLevelCenter(float zoom) {
    if (zoom == -1.0f) {
        zoom = boardRoot ? boardRoot->localScale().x : 1.0f;
    }
    const engine::Rect drawn = DrawnBoardRect();
    // Both sides are zero only when no tile is left to measure. The root then goes to its parent's
    // origin.
    if (drawn.width <= 0.0f && drawn.height <= 0.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    const engine::Vector2 c = drawn.center();
    // Places the root so that the middle of the drawn tiles falls on boardCentre after scaling.
    // With boardCentre (0, -1), a middle of (1, 0.5) and zoom 0.8 the root goes to (-0.8, -1.4),
    // and -0.8 + 0.8 * 1 is 0 again.
    return {boardCentre.x - zoom * c.x, boardCentre.y - zoom * c.y, 0.0f};
}

void VoUIController::InitMissions(const std::vector<std::unique_ptr<VoMission>>& missions) {
    for (const auto& ref : missionItems) {
        VoMissionItem* cell = ref.Get();
        if (cell == nullptr) {
            continue;
        }
        // The fixed time cell stays in the scene: it is only unbound from its mission.
        if (cell == timeMissionItem.Get()) {
            // The other cells come from the pool and go back to it, so the two kinds must be told
            // apart before the list is cleared.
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
    // A cell that has the row to itself belongs in the middle, and so does the first slot beside a
    // time mission, whose cell hangs under a root of its own.
    if (missions.size() == 1 || hasTime) {
        slots[0] = {0.0f, 0.0f, -1.0f};
    }
    for (std::size_t i = 0; i < missions.size(); ++i) {
        VoMission* mission = missions[i].get();
        if (mission == nullptr) {
            continue;
        }
        VoMissionItem* cell = nullptr;
        // Tested before the slot limit because the time cell needs no slot, so a time mission is
        // accepted at any index.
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
        // Reached when the pool yields nothing or the scene has no time cell. The level goes on
        // without that cell on display.
        if (cell == nullptr) {
            AppConfig::LogError("VoUIController.InitMissions: no cell for mission " + std::to_string(i));
            continue;
        }
        cell->Init(mission, VoMissionItem::ItemType::OVERLAY);
        // The time cell is listed too, so the next set-up finds it in the loop above and unbinds
        // it.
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
    // The order of the tests decides. A daily game is NORMAL whatever its numbers are. Otherwise
    // pack 0 level 16 gives NONE, pack 0 level 17 with a time mission gives TIMER, and pack 1
    // level 3 without one gives NORMAL.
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
        // Switched off before the early returns, so a blocker raised for the previous level's
        // lesson does not stay over a level that has none.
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
        // The entry counts as a shuffle for the rules, so IsOnItemUse answers true and Zoom stays
        // away until the flag is cleared below.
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
        // References rather than plain pointers, because the routine pauses inside the loop and a
        // view may be gone when it resumes. Each is resolved again just before use.
        std::vector<engine::Ref<TileUI>> layerViews;
        for (const auto& ref : tiles) {
            TileUI* view = ref.Get();
            if (view != nullptr && view->LayerIndex() == layer && view->gameObject()->activeSelf() &&
                !IsMatched(view)) {
                layerViews.push_back(ref);
            }
        }
        // With 30 tiles on a layer and top layer 3 this is 6 + 3 + 1 = 10. Starting from a counter
        // of 0, the pauses then come with the 11th and 21st tile. The added top + 1 keeps the size
        // above zero on layers with fewer than 5 tiles.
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
            // Removing the drawn view means each one on the layer starts its animation once, in
            // random order.
            layerViews.erase(layerViews.begin() + index);
            ++counter;
        }
    }

    if (mahjong != nullptr) {
        mahjong->SetIsShuffleOn(false);
    }
    isEnterAnimationOn = false;
    // If Reset stops the routine before this point, the lesson is never started and stays READY,
    // the case InitTutorial allows for when it subscribes.
    if (VoTutorialManager::State() == VoTutorialManager::TutorialState::READY) {
        co_await engine::WaitForSeconds(0.5f);
        VoTutorialManager::StartTutorial();
    }
    // Called last, so the input blocker, the combo timer and the clocks wait until a prepared
    // lesson has been started.
    completion();
}

void VoUIController::OnGameStartCompleted() {
    if (blocker) {
        blocker->SetActive(false);
    }
    if (comboTimer) {
        comboTimer->StartTimer();
    }
    // Stopped before it is started, so that timing left from before does not carry on beside the
    // new run.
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
    // A lesson's curtain has holes placed over particular tiles, and moving the board would slide
    // those tiles out from under them. NONE and END let the zoom through.
    if (tutorial == VoTutorialManager::TutorialState::READY || tutorial == VoTutorialManager::TutorialState::ONGOING ||
        tutorial == VoTutorialManager::TutorialState::WAIT) {
        return;
    }
    if (GetLeftTilesOnBoard() == 0) {
        return;
    }
    const engine::Vector3 scale = GetBoardScale();
    // The target scale is passed in because the root still has the old one. With the default of -1
    // the centre would suit the old size, and the board would end up off its place.
    const engine::Vector3 center = GetCurrentLevelCenter(scale.x);
    // Both tweens share this id, so one call ends an unfinished zoom. Otherwise the old and new
    // tweens would drive the same root toward different goals.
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
    // A lesson that is only READY has not been shown and is left as it is. The next InitTutorial
    // prepares its own.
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
        // Tweens and routines are ended before the view returns to the pool, or they would go on
        // moving it after another level has taken it.
        engine::Tweens::KillTarget(view->transform());
        if (engine::Transform* pivot = view->FlipPivot()) {
            engine::Tweens::KillTarget(pivot);
        }
        // Hint tweens are found by the cell in their id, not by their target, so they need a call
        // of their own.
        engine::Tweens::Kill(TileUI::HintTweenId(view->X(), view->Y(), view->Z()));
        view->StopAllCoroutines();
        if (!view->IsPrepared()) {
            VoKWPool::Abandon(view->gameObject());
        }
    }
    tiles.clear();
    tileRects.clear();
    selectedTile = nullptr;
    // Null is the sign that no board is set up. Zoom, UpdatePlayItems, IsOnItemUse and
    // GetTileByPos test it, so they can be called between two levels.
    mahjong = nullptr;
    pendingBabyBirds.clear();
    tileOnAnimation = 0;
    isEnterAnimationOn = false;
}

// ---- lookups and accessors ----

TileUI* VoUIController::GetTileByPos(TilePos pos) const {
    // A view bound to the tile the rules hold at that position wins over an old hidden view of the same cell.
    if (mahjong != nullptr) {
        // The rules address cells by whole numbers, so the fractional part of each coordinate is
        // cut off here. The fallback below compares the position uncut.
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
    // Reached when the rules hold no tile there or no active view shows it. Hidden views count
    // here, so a caller can still find the view of a tile already taken.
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
    // Null without a board and also between Reset and the next OnSetup, so callers must check the
    // result.
    return instance != nullptr ? instance->mahjong : nullptr;
}

engine::GameObject* VoUIController::MissionRoot() const {
    return missionRoot.Get();
}

bool VoUIController::IsOnItemUse() const {
    // Also true during the entry animation, which raises the shuffle flag without any booster in
    // use.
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
        // Goes by the tile's state and not by whether its view is visible, so a tile still in
        // flight counts until its state changes. Zoom takes a result of 0 as nothing left to fit.
        if (state == Tile::TileState::MATCHABLE || state == Tile::TileState::UNMATCHABLE) {
            ++count;
        }
    }
    return count;
}
