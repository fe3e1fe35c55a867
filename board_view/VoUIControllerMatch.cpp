// Taps on tile views, selection, the blocked-tap wobble, the match sequence with its flight, particle and score,
// freed baby birds and the tutorial's taps.
#include <algorithm>
#include <string>

#include "board_rules/RiZadezad.h"
#include "board_rules/TileUtil.h"
#include "board_view/AnimationTime.h"
#include "board_view/BlockMatch.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/ComboTimer.h"
#include "board_view/IPlayOverlay.h"
#include "board_view/ScoreBox.h"
#include "board_view/ScoreProgress.h"
#include "board_view/TileUI.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/ToolkitCamera.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tweens.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"

namespace {

// The wobble of a blocked tile and its neighbours.
constexpr float kWobbleTime = 0.39f;
constexpr float kWobbleDegrees = 18.0f;
// The later start of a pair whose second tile is a memory tile, while it turns face up.
constexpr float kMemorialFlightDelay = 0.3f;
// Depth of the meeting point of a pair, in front of every tile.
constexpr float kMeetingDepth = -30.0f;

TilePos PosOf(const Tile& tile) {
    return RiZadezad::GetTilePos(tile);
}

} // namespace

// The flag means that counting has begun, so later taps do not start a second routine.
void VoUIController::StartPlayTimeCount() {
    if (!isFirstTileClick) {
        coPlayTime = StartCoroutine(PlayTimeRoutine());
    }
}

// Adds up frame times with no end of its own, so it runs until coPlayTime is stopped. While
// isTimePaused is set, the frames pass uncounted.
engine::Routine VoUIController::PlayTimeRoutine() {
    isFirstTileClick = true;
    oneGamePlayingTime = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        if (!isTimePaused) {
            oneGamePlayingTime += engine::Time::deltaTime();
        }
    }
}

void VoUIController::UnselectTile() {
    if (TileUI* selected = selectedTile.Get()) {
        selected->Unselect();
    }
    selectedTile = nullptr;
}

// Turns a tap into a wobble, a selection, a deselection or a match. The order of the tests
// matters: a blocked tile wobbles even during a shuffle, whereas free tiles ignore taps until the
// shuffle or the entry animation is over.
void VoUIController::OnClickTile(TileUI* view) {
    if (mahjong == nullptr || view == nullptr) {
        return;
    }
    Tile* tapped = mahjong->Item(view->X(), view->Y(), view->Z());
    // A view whose cell the rules do not know (a stale view) takes no part in play.
    if (tapped == nullptr) {
        return;
    }
    if (mahjong->State() == GameState::PAUSE) {
        return;
    }
    // Releases the mission clock that StartTimer holds; a tap on a blocked tile is enough.
    onPauseTime = false;
    if (tapped->State() == Tile::TileState::UNMATCHABLE) {
        PlayWobble(view);
        StartPlayTimeCount();
        return;
    }
    if (mahjong->IsShuffleOn() || isEnterAnimationOn) {
        return;
    }

    TileUI* selected = selectedTile.Get();
    if (selected == nullptr) {
        selectedTile = view;
        view->Select();
    } else if (selected == view) {
        StartPlayTimeCount();
        // A memory tile that has not been turned up yet stays selected on a second tap.
        if (view->IsMemorialTile() && !view->IsFlip()) {
            return;
        }
        if (view->IsHintOn()) {
            HintOff();
        }
        selectedTile = nullptr;
        view->Unselect();
    } else {
        StartPlayTimeCount();
        // Looked up again by position, since the selected view may have lost its tile in the
        // meantime. Null is handled like a pair that does not match.
        Tile* first = mahjong->Item(selected->X(), selected->Y(), selected->Z());
        if (first != nullptr && TileUtil::IsTwoTileMatchable(*first, *tapped)) {
            VoKWSoundHelper::Play(first->Type() == Tile::TileType::GOLD ? "goldtile_match" : "tile_combo1");
            HintOff();
            view->SelectMemorialTile(nullptr);
            mahjong->Match(first, tapped);
            // Read again instead of using the earlier pointer, because Match may lead back into
            // this controller and change the selection.
            if (TileUI* still = selectedTile.Get()) {
                still->Unselect();
            }
            selectedTile = nullptr;
        } else {
            // A failed pair does not clear the selection but moves it to the new tile, so the next
            // tap is compared with that one.
            selected->Unselect();
            selectedTile = view;
            view->Select();
            FlipDownMemorialTiles(view);
        }
    }

    // Reached after a selection, a deselection or a match alike, so the tutorial learns of the
    // tapped position in all three cases.
    if (VoTutorialManager::State() == VoTutorialManager::TutorialState::ONGOING) {
        StartPlayTimeCount();
        if (!VoTutorialManager::IsItemTutorial()) {
            VoTutorialManager::SetTargetSelect(view->Pos());
        }
    }
}

// Turns open memory tiles back, except the one just tapped. Matched ones are left alone because
// they may already be in flight.
void VoUIController::FlipDownMemorialTiles(TileUI* except) {
    for (const auto& ref : tiles) {
        TileUI* view = ref.Get();
        if (view != nullptr && view != except && view->IsFlip() && view->IsMemorialTile() &&
            view->TileState() != Tile::TileState::MATCHED) {
            view->PlayFlipToMemorialTile();
        }
    }
}

// Shows why a tile is blocked: it shakes together with one neighbour on each side and the tiles
// lying on it. All are collected first, so they start together.
void VoUIController::PlayWobble(TileUI* view) {
    std::vector<TileUI*> wobble{view};
    // A tile above can cover several cells of the tapped one, and must still shake just once.
    auto add = [&wobble](TileUI* other) {
        if (other != nullptr && std::find(wobble.begin(), wobble.end(), other) == wobble.end()) {
            wobble.push_back(other);
        }
    };
    const int x = view->X();
    const int y = view->Y();
    const int layer = view->Z();
    // Neighbours start two cells away, possibly half a tile up or down. For a tile at (4, 2) the
    // left side tries (2, 3), (2, 1) and (2, 2), and the first one still in play wins.
    for (const int side : {x - 2, x + 2}) {
        for (const int dy : {1, -1, 0}) {
            // At the left edge a negative column becomes 0, so the search can come upon the tapped
            // tile itself; add then drops it as a duplicate.
            const int cx = std::max(side, 0);
            const int cy = std::max(y + dy, 0);
            const Tile* neighbour = mahjong->Item(cx, cy, layer);
            if (neighbour != nullptr && neighbour->State() != Tile::TileState::MATCHED) {
                add(GetTileByPos(PosOf(*neighbour)));
                break;
            }
        }
    }
    const Tile* tile = view->BoundTile();
    // The top layer has nothing above it. Below that, each cell the tile covers is looked up in
    // the layer directly above, and matched tiles there are ignored.
    if (tile != nullptr && layer < mahjong->CurrentLevel().TopLayerIndex()) {
        for (const Point cell : tile->Bounds()) {
            for (const Tile* above : mahjong->Tiles()) {
                if (above->LayerIndex() == layer + 1 && above->ContainPoint(cell)) {
                    if (above->State() != Tile::TileState::MATCHED) {
                        add(GetTileByPos(PosOf(*above)));
                    }
                    break;
                }
            }
        }
    }
    VoKWSoundHelper::Play("tile_cannot");
    for (TileUI* shaken : wobble) {
        shaken->PlayNotSelectable(kWobbleTime, kWobbleDegrees);
    }
}

// ---- reports of the rules ----

void VoUIController::OnMatchTile(TilePos first, TilePos second, Tile::TileType type) {
    if (mahjong == nullptr) {
        return;
    }
    StartBoardRoutine(MatchSequence(first, second, type));
    Zoom();
}

// Runs beside the tweens of PlayFlight on the same time constants: flight, bump with sound and
// score, a short wait, then the match effect. The views are held as Refs because any of them may
// vanish during a wait.
engine::Routine VoUIController::MatchSequence(TilePos first, TilePos second, Tile::TileType type) {
    const engine::Ref<TileUI> view1 = GetTileByPos(first);
    const engine::Ref<TileUI> view2 = GetTileByPos(second);
    // Holds back the end of the game, the end of a bomb and the next tutorial step until this pair
    // is done.
    ++tileOnAnimation;
    const int generation = setupGeneration;
    int score = 0;
    // Tiles on their way out must not take further taps.
    for (const auto& view : {view1, view2}) {
        if (view) {
            view->DisableColloder();
        }
    }
    if (view2 && view2->IsMemorialTile()) {
        co_await engine::WaitForSeconds(kMemorialFlightDelay);
    }
    // Read before the flight moves the views, so the score text lands midway between the old
    // places. If one view is missing, the other one's place or the origin stands in.
    const engine::Vector3 p1 = view1 ? view1->transform()->localPosition() : engine::Vector3{};
    const engine::Vector3 p2 = view2 ? view2->transform()->localPosition() : p1;
    PlayFlight(view1.Get(), view2.Get(), type == Tile::TileType::GOLD);
    if (comboTimer) {
        comboTimer->IncreaseComboTime();
    }
    co_await engine::WaitForSeconds(AnimationTime::TILE_BUMP_TIME);

    VoKWSoundHelper::Play("tile_bump");
    if (type == Tile::TileType::GOLD) {
        score = kGoldPairScore;
    } else if (type == Tile::TileType::BABYBIRD) {
        // FreeBabyBird credits the bird's score itself, so the pair adds nothing here.
        score = 0;
    } else {
        // Read now: a level-up the combo ticks made since this pair's refill counts.
        score = static_cast<int>(RiZadezad::MATCH_SCORE) * (comboTimer ? comboTimer->ComboMultiplier() : 1);
    }
    // Midway between the tiles, slightly raised and well in front: (0, 0, 0) and (4, 2, -2) give
    // (2, 1.2, -21.1).
    ShowScoreText(score, {(p1.x + p2.x) / 2.0f, (p1.y + p2.y) / 2.0f + 0.2f, (p1.z + p2.z) / 2.0f - 20.1f});
    if (mahjong != nullptr) {
        mahjong->UpdateScore(score);
    }
    co_await engine::WaitForSeconds(AnimationTime::BUMP_WAIT_TIME);

    for (const auto& view : {view1, view2}) {
        if (view) {
            view->SwitchMatchEffect(true);
        }
    }
    co_await engine::WaitForSeconds(AnimationTime::TILE_MOVE_TIME + 0.05f);
    for (const auto& view : {view1, view2}) {
        if (view) {
            view->SwitchMatchEffect(false);
        }
    }
    // After a new setup the counter belongs to the new board, and lowering it would let waits
    // there end too early.
    if (generation == setupGeneration) {
        --tileOnAnimation;
    }
}

// Builds one tween sequence for the pair: both tiles fly to the centre, a burst plays as they
// meet, they shrink, and their objects are switched off. A single view flies alone, with its own
// place as the centre.
void VoUIController::PlayFlight(TileUI* first, TileUI* second, bool isGold) {
    if (first == nullptr && second == nullptr) {
        return;
    }
    const engine::Vector3 p1 =
        first != nullptr ? first->transform()->localPosition() : second->transform()->localPosition();
    const engine::Vector3 p2 = second != nullptr ? second->transform()->localPosition() : p1;
    const engine::Vector3 c{(p1.x + p2.x) / 2.0f, (p1.y + p2.y) / 2.0f, kMeetingDepth};

    // Each tile swings out to its side and then meets the other half a tile from the centre, the left one
    // slightly further back.
    auto pathOf = [c](engine::Vector3 s) {
        // Two tiles in one column share the same x, so the higher y counts as left; otherwise both
        // would take the same side. With x = 0 and x = 6 the centre is 3, and the tiles swing out
        // to -2.25 and 8.25.
        const bool left = s.x < c.x || (s.x == c.x && s.y > c.y);
        if (left) {
            return std::vector<engine::Vector3>{{s.x - 2.25f, (s.y + c.y) / 2.0f, c.z},
                                                {c.x - kCellWidth, c.y, c.z + 0.1f}};
        }
        return std::vector<engine::Vector3>{{s.x + 2.25f, (s.y + c.y) / 2.0f, c.z}, {c.x + kCellWidth, c.y, c.z}};
    };

    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetId(kMatchTweenId);
    std::vector<engine::Ref<TileUI>> views;
    for (TileUI* view : {first, second}) {
        if (view == nullptr) {
            continue;
        }
        views.emplace_back(view);
        sequence.Insert(0.0f, engine::Tweens::LocalPath(view->transform(), pathOf(view->transform()->localPosition()),
                                                        AnimationTime::TILE_BUMP_TIME)
                                  .SetEase(engine::Ease::InQuad));
        // Shrinking starts after the flight and the bump wait, so the tiles are seen together for
        // a moment.
        sequence.Insert(AnimationTime::TILE_BUMP_TIME + AnimationTime::BUMP_WAIT_TIME,
                        engine::Tweens::Scale(view->transform(), {0.0f, 0.0f, 0.0f}, 0.25f));
    }
    const engine::Ref<VoUIController> self(this);
    // The sequence can outlive the controller, so the callback goes through a Ref and not through
    // this.
    sequence.InsertCallback(AnimationTime::TILE_BUMP_TIME, [self, c, isGold] {
        VoUIController* host = self.Get();
        if (host == nullptr) {
            return;
        }
        engine::GameObject* burst =
            VoKWPool::GetItem(isGold ? BlockMatch::kGoldPoolItem : BlockMatch::kPoolItem, host->board.Get());
        if (burst == nullptr) {
            return;
        }
        // Over the meeting point as the board lies now (an auto-zoom may be moving it), in the overlay camera's
        // world when an overlay is installed.
        engine::Vector3 place = host->boardRoot ? host->boardRoot->TransformPoint(c) : c;
        // The overlay has its own world, so the point goes through screen coordinates. Without a
        // camera the board position is kept.
        if (IPlayOverlay* overlay = host->playOverlay.Get()) {
            if (engine::Camera* camera = host->qk2dCam ? host->qk2dCam->screenCamera() : nullptr) {
                place = overlay->GetPlayOverlayPosition(camera->WorldToScreenPoint(place));
            }
        }
        const int layer = host->gameObject()->layer();
        // A pooled burst may carry another layer from earlier use; it takes the controller's,
        // children included.
        SetLayerRecursively(burst, layer);
        burst->transform()->SetPosition(place);
        if (auto* match = burst->GetComponent<BlockMatch>(); match != nullptr && match->particle) {
            match->particle->Play();
        } else if (auto* particles = burst->GetComponentInChildren<engine::ParticleSystem>()) {
            particles->Play();
        }
    });
    // Runs once the shrinking is over; switching the objects off earlier would cut the flight
    // short.
    sequence.OnComplete(this, [views] {
        for (const auto& view : views) {
            if (view) {
                view->gameObject()->SetActive(false);
            }
        }
    });
}

// Display only: callers add the score to the rules themselves, so an empty pool costs the text but
// no points.
void VoUIController::ShowScoreText(int score, engine::Vector3 localPoint) {
    auto* box = VoKWPool::GetItem<ScoreBox>(ScoreBox::kPoolName, boardRoot.Get());
    if (box == nullptr) {
        return;
    }
    SetLayerRecursively(box->gameObject(), gameObject()->layer());
    box->Init(score, localPoint);
    box->Play();
}

void VoUIController::OnChangeTileState(TilePos pos, bool isMatchable) {
    if (TileUI* view = GetTileByPos(pos)) {
        view->SetMatchable(isMatchable);
    }
}

void VoUIController::OnUpdateScore(int /*amount*/) {
    if (mahjong == nullptr) {
        return;
    }
    // The total is read from the rules instead of adding up the reported amount, so the display
    // cannot drift away from it.
    const int total = mahjong->Score();
    if (scoreProgress) {
        scoreProgress->SetScoreProgress(total);
    }
    if (scoreText) {
        scoreText->SetText(engine::TextFormat::Format("{0:n0}", total));
    }
}

void VoUIController::OnUpdateBabyBirdMission(TilePos pos) {
    // Birds freed while the rules are still being built arrive before OnSetup: counted there.
    if (mahjong == nullptr) {
        pendingBabyBirds.push_back(pos);
        return;
    }
    FreeBabyBird(pos);
}

// Needs a live mahjong, which its caller checks here. Score and mission progress count even
// without a view, but the animation counter goes up just when there is a view whose callback can
// lower it again.
void VoUIController::FreeBabyBird(TilePos pos) {
    TileUI* view = GetTileByPos(pos);
    if (view != nullptr) {
        ++tileOnAnimation;
    }
    mahjong->UpdateScore(kBabyBirdScore);
    mahjong->UpdateMission(VoMission::MType::BABYBIRD, 1);
    VoKWSoundHelper::Play("babybird_get");
    if (view != nullptr) {
        const engine::Ref<VoUIController> self(this);
        const int generation = setupGeneration;
        view->PlayBabyBird([self, generation] {
            if (VoUIController* board = self.Get(); board != nullptr && board->setupGeneration == generation) {
                --board->tileOnAnimation;
            }
        });
    }
}

void VoUIController::OnChangeStarCount(int starCount) {
    if (mahjong != nullptr) {
        mahjong->CurrentLevel().SetStarCount(starCount);
    }
}

// ---- tutorial ----

void VoUIController::OnClickTutorialMask(TilePos pos) {
    // A tap on the mask takes the same path as one on the tile; a position without a view arrives
    // as null and is dropped there.
    OnClickTile(GetTileByPos(pos));
}

void VoUIController::OnFullfillTarget() {
    StartBoardRoutine(FullfillTargetRoutine());
}

// After the last step the tutorial is left waiting and its blocker goes away; EndRoutine closes a
// waiting tutorial at the end of the game. Otherwise the next step appears once the running tile
// animations are done.
engine::Routine VoUIController::FullfillTargetRoutine() {
    if (!VoTutorialManager::HasNextStep()) {
        VoTutorialManager::WaitTutorialEnd();
        if (tutorialBlocker) {
            tutorialBlocker->SetActive(false);
        }
        co_return;
    }
    while (tileOnAnimation > 0) {
        co_await engine::WaitForSeconds(0.1f);
    }
    VoTutorialManager::ShowNextStep();
}
