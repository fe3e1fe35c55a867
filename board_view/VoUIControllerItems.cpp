// The boosters (hint, bomb, shuffle, extra time), the time-mission clock, the no-input watch, pause and resume,
// and the end of a game with the removal of the tiles left after a win.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "board_rules/RiZadezad.h"
#include "board_rules/TileUtil.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/ComboTimer.h"
#include "board_view/IPlayOverlay.h"
#include "board_view/ScoreBox.h"
#include "board_view/TileUI.h"
#include "board_view/VoMissionItem.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "scene_framework/VoScene.h"

namespace {

// Ten ticks of 0.1 s make one second of mission time. TimerRoutine waits kClockTick and counts to
// kTicksPerSecond, so changing one without the other makes the mission clock run fast or slow.
constexpr float kClockTick = 0.1f;
constexpr int kTicksPerSecond = 10;
// AddTimeRoutine hands out whole steps, so a total that is not a multiple of 5 is rounded up: 12
// would give 5 + 5 + 5 = 15.
constexpr int kExtraTimeStep = 5;
constexpr int kBombPairs = 3;
constexpr float kBombPairWait = 0.3f;
constexpr float kPollWait = 0.1f;
constexpr float kRemainTileWait = 0.1f;

bool IsMatched(const TileUI* view) {
    return view->TileState() == Tile::TileState::MATCHED;
}

} // namespace

// ---- hint ----

bool VoUIController::CanHint() const {
    if (mahjong == nullptr || mahjong->State() == GameState::PAUSE) {
        return false;
    }
    // With a hint showing and just one matchable pair, another hint has no different pair to
    // offer, so it is refused before a use is counted.
    if (mahjong->IsHintOn() && mahjong->GetMatchablePairCount() == 1) {
        return false;
    }
    return !mahjong->IsShuffleOn() && !mahjong->IsBombOn() && !isEnterAnimationOn;
}

// Clears any hint still showing, drops the selection and counts the use before asking the rules
// for a pair. No animation starts here: OnUseHint does that for the two positions it is given.
void VoUIController::Hint(bool purchaseOnPlay) {
    if (!CanHint()) {
        return;
    }
    if (mahjong->IsHintOn()) {
        HintOff();
    }
    UnselectTile();
    if (purchaseOnPlay) {
        mahjong->SetHintUsed(mahjong->HintUsed() + 1);
    }
    mahjong->Hint();
}

void VoUIController::OnUseHint(TilePos first, TilePos second) {
    if (mahjong == nullptr) {
        return;
    }
    mahjong->SetIsHintOn(true);
    for (const TilePos pos : {first, second}) {
        if (TileUI* view = GetTileByPos(pos)) {
            view->PlayHintAnim();
        }
    }
}

// Scans all views instead of remembering the hinted pair, so views that have gone since are passed
// over. The flag in the rules is cleared even when no view was animating.
void VoUIController::HintOff() {
    for (const auto& ref : tiles) {
        if (TileUI* view = ref.Get(); view != nullptr && view->IsHintOn()) {
            view->StopHintAnim();
        }
    }
    if (mahjong != nullptr) {
        mahjong->SetIsHintOn(false);
    }
}

// ---- bomb ----

bool VoUIController::CanBomb() const {
    // Only PLAY will do here, whereas CanShuffle also accepts a STUCK board.
    return mahjong != nullptr && mahjong->State() == GameState::PLAY && !mahjong->IsShuffleOn() &&
           !mahjong->IsBombOn() && !isEnterAnimationOn;
}

void VoUIController::Bomb(bool purchaseOnPlay) {
    if (!CanBomb()) {
        return;
    }
    UnselectTile();
    // Raised before the routine starts, so a second bomb, a hint or a shuffle is refused until
    // BombRoutine clears it.
    mahjong->SetIsBombOn(true);
    StartBoardRoutine(BombRoutine(purchaseOnPlay));
}

// Matches up to three pairs, 0.3 s apart, then waits for running tile animations and lets the
// rules judge the board. The game can be gone after any wait, which is why mahjong is tested again
// after each one before it is used.
engine::Routine VoUIController::BombRoutine(bool purchaseOnPlay) {
    if (bombEffect) {
        bombEffect->Play();
    }
    if (purchaseOnPlay) {
        // Counted before a pair is looked for, so a bomb that finds none still counts as used.
        mahjong->SetBombUsed(mahjong->BombUsed() + 1);
    }
    for (int pairs = 0; pairs < kBombPairs; ++pairs) {
        if (mahjong == nullptr) {
            co_return;
        }
        // The level's end is reached (the same test as the rules' win): the rules decide it now.
        const bool goalLevel =
            mahjong->HasMissionType(VoMission::MType::GOLD) || mahjong->HasMissionType(VoMission::MType::BABYBIRD);
        // A goal level can be decided with tiles still on the board, hence the second test beside
        // the empty board.
        if (mahjong->IsAllTileMatched() || (goalLevel && mahjong->IsAllTargetMissionCleared())) {
            mahjong->SetIsBombOn(false);
            mahjong->CheckGameState();
            co_return;
        }
        // A game that has ended (time over, a win) takes no more pairs.
        if (mahjong->State() != GameState::PLAY) {
            break;
        }
        // With no matchable pair the bomb takes a random one, so it can also open up a blocked
        // board.
        const std::optional<RiZadezad::TilePair> pair =
            mahjong->GetMatchablePairCount() > 0 ? mahjong->GetMatchablePair() : mahjong->GetRandomPair();
        if (!pair) {
            break;
        }
        for (Tile* tile : {pair->first, pair->second}) {
            if (TileUI* view = GetTileByPos(RiZadezad::GetTilePos(*tile))) {
                // A random pair may include blocked tiles, so both views are set to matchable
                // before the rules match them.
                view->SetMatchable(true);
            }
        }
        mahjong->Bomb(pair->first, pair->second);
        co_await engine::WaitForSeconds(kBombPairWait);
        if (mahjong == nullptr) {
            co_return;
        }
        // A pause between pairs stops the effect and polls every 0.1 s. Back in PLAY, the loop
        // goes on with the pairs still due; any other state ends the bomb.
        if (mahjong->State() != GameState::PLAY) {
            if (bombEffect) {
                bombEffect->Stop();
            }
            while (mahjong != nullptr && mahjong->State() == GameState::PAUSE) {
                co_await engine::WaitForSeconds(kPollWait);
            }
            if (mahjong == nullptr || mahjong->State() != GameState::PLAY) {
                break;
            }
        }
    }
    if (bombEffect) {
        bombEffect->Stop();
    }
    // MatchSequence, FreeBabyBird and RemoveRemainTile raise this counter and lower it when their
    // animation is done. The bomb flag stays up meanwhile, so no other booster can start before
    // the rules have judged the result.
    while (tileOnAnimation > 0) {
        co_await engine::WaitForSeconds(kPollWait);
    }
    if (mahjong != nullptr) {
        mahjong->SetIsBombOn(false);
        mahjong->CheckGameState();
    }
}

// ---- shuffle and spread ----

bool VoUIController::CanShuffle() const {
    return mahjong != nullptr && mahjong->State() != GameState::PAUSE && !mahjong->IsShuffleOn() &&
           !mahjong->IsBombOn() && !isEnterAnimationOn;
}

void VoUIController::Shuffle(bool purchaseOnPlay) {
    if (!CanShuffle()) {
        return;
    }
    if (purchaseOnPlay) {
        mahjong->SetShuffleUsed(mahjong->ShuffleUsed() + 1);
    }
    VoKWSoundHelper::Play("item_shuffle");
    // A stuck board is laid out anew in one row; otherwise the tiles keep their places and receive
    // new faces.
    if (mahjong->State() == GameState::STUCK) {
        StartBoardRoutine(SpreadRoutine());
    } else {
        StartBoardRoutine(ShuffleRoutine());
    }
}

// Plays the start animation from the top layer down, deals new faces behind the popup, then plays
// the end animation from the bottom layer up. The shuffle flag is up throughout, which blocks the
// boosters and the selection of tiles, and the combo timer stands still for the same span.
engine::Routine VoUIController::ShuffleRoutine() {
    mahjong->SetIsShuffleOn(true);
    if (mahjong->IsHintOn()) {
        HintOff();
    }
    if (comboTimer) {
        comboTimer->PauseTimer();
    }
    const int top = mahjong->CurrentLevel().TopLayerIndex();
    // Collects the views afresh on each call, because the set may change during the waits between
    // two layers.
    auto layerViews = [this](int layer) {
        std::vector<engine::Ref<TileUI>> found;
        for (const auto& ref : tiles) {
            if (TileUI* view = ref.Get(); view != nullptr && view->LayerIndex() == layer && !IsMatched(view)) {
                found.push_back(ref);
            }
        }
        return found;
    };

    // The counter carries on across layers and into the drop.
    int counter = 0;
    for (int layer = top; layer >= 0; --layer) {
        std::vector<engine::Ref<TileUI>> views = layerViews(layer);
        // Larger layers start more views per group, so they do not take proportionally longer.
        // With 23 views and a top index of 3 the group is 23 / 5 + 3 + 1 = 8.
        const int groupSize = static_cast<int>(views.size()) / 5 + top + 1;
        while (!views.empty()) {
            // The index must stay below the size, so this relies on the integer Range leaving out
            // its upper bound.
            const int index = engine::Random::Range(0, static_cast<int>(views.size()));
            if (TileUI* view = views[static_cast<std::size_t>(index)].Get()) {
                view->PlayShuffleStartAnim();
            }
            views.erase(views.begin() + index);
            // The test comes after the view has started and before the count goes up. From a
            // counter of 0 and a group of 8, the first short wait follows the ninth view and the
            // next one the seventeenth.
            if (counter == groupSize) {
                co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 0.05f));
                counter = 0;
            }
            ++counter;
        }
    }
    if (!VoScene::IsPopupOpen(kShufflingPopup)) {
        VoScene::ShowPopup(kShufflingPopup);
    }
    // One animation duration per layer: a top index of 3 waits for four.
    co_await engine::WaitForSeconds(static_cast<float>(top + 1) * TileUI::SHUFFLE_ANIM_DURATION);
    co_await engine::Coroutine(StartBoardRoutine(CloseShufflingPopup()));

    // The faces change between the two animations; OnShuffle carries a new face to the view at its
    // position.
    mahjong->Shuffle();
    for (int layer = 0; layer <= top; ++layer) {
        std::vector<engine::Ref<TileUI>> views = layerViews(layer);
        const int groupSize = static_cast<int>(views.size()) / 5 + top + 1;
        while (!views.empty()) {
            const int index = engine::Random::Range(0, static_cast<int>(views.size()));
            if (TileUI* view = views[static_cast<std::size_t>(index)].Get()) {
                view->PlayShuffleEndAnim();
            }
            views.erase(views.begin() + index);
            if (counter == groupSize) {
                co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 0.05f));
                VoKWSoundHelper::Play("tile_fall");
                counter = 0;
            }
            ++counter;
        }
    }
    mahjong->SetIsShuffleOn(false);
    if (comboTimer) {
        comboTimer->ResumeTimer();
    }
    // A new deal may leave no free pair: the rules decide at once instead of leaving the level waiting.
    if (mahjong->State() == GameState::PLAY) {
        mahjong->CheckGameState();
    }
}

// The view keeps its place and its bound tile; just the picture changes.
void VoUIController::OnShuffle(TilePos pos, int face) {
    if (TileUI* view = GetTileByPos(pos)) {
        view->UpdateImage(face);
    }
}

engine::Routine VoUIController::CloseShufflingPopup() {
    // The scene manager refuses a close while a show or a close runs, and the popup may no longer be the top one:
    // wait for both, and close nothing once it has left the stack.
    while (VoScene::IsPopupOpen(kShufflingPopup)) {
        engine::GameObject* top = VoScene::CurrentPopup();
        if (!VoScene::IsPopupShowing() && !VoScene::IsPopupClosing() && top != nullptr &&
            top->name() == kShufflingPopup) {
            VoScene::ClosePopup(kShufflingPopup);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Moves the tiles left on a stuck board into a single row on layer 0 and makes them all matchable.
// Each view is bound to a tile at its new cell, and the cells of matched tiles are used again.
engine::Routine VoUIController::SpreadRoutine() {
    mahjong->SetIsShuffleOn(true);
    if (mahjong->IsHintOn()) {
        HintOff();
    }
    if (comboTimer) {
        comboTimer->PauseTimer();
    }
    std::vector<engine::Ref<TileUI>> views;
    for (const auto& ref : tiles) {
        if (TileUI* view = ref.Get(); view != nullptr && !IsMatched(view)) {
            views.push_back(ref);
            view->PlayShuffleStartAnim();
        }
    }
    co_await engine::WaitForSeconds(0.1f);

    // Column of the next place in the row. It advances by 2 because a tile is two cells wide,
    // giving 0, 2, 4 and so on.
    int a = 0;
    for (const auto& ref : views) {
        TileUI* view = ref.Get();
        Tile* old = view != nullptr ? view->BoundTile() : nullptr;
        if (old == nullptr || mahjong == nullptr) {
            continue;
        }
        // Read before the tile is released: the lookup below may return this very tile, and Init
        // would then overwrite its face.
        const int face = old->ImageIndex();
        // Releases the old cell, so this view or a later one can take it.
        old->ForceMatched();
        // Cells of tiles still in play are skipped, so two live views never share a cell.
        Tile* tile = mahjong->Item(a, 0, 0);
        while (tile != nullptr && tile->State() != Tile::TileState::MATCHED) {
            a += 2;
            tile = mahjong->Item(a, 0, 0);
        }
        // AddTile is needed just where the rules hold no tile at this column; a matched one is set
        // up again in place.
        if (tile == nullptr) {
            tile = mahjong->AddTile(face, Point(a, 0), 0);
        } else {
            tile->Init(face, Point(a, 0), 0, mahjong);
        }
        if (tile == nullptr) {
            continue;
        }
        tile->SetMatchable(true);
        view->Init(tile);
        view->SetMatchable(true);
        // Each place lies slightly nearer the front than the one before: column 4 gives x = 4 *
        // kCellWidth and z = -0.4.
        const engine::Vector3 dest{static_cast<float>(a) * kCellWidth, 0.0f, -static_cast<float>(a) * 0.1f};
        view->originLocalPos = dest;
        view->PlaySpreadAnim(dest);
        a += 2;
    }
    co_await engine::WaitForSeconds(0.5f);
    if (mahjong != nullptr) {
        mahjong->SetIsShuffleOn(false);
    }
    if (comboTimer) {
        comboTimer->ResumeTimer();
    }
    // The auto-zoom may have centred the board on the old places; it follows the tiles to their new row.
    Zoom();
}

// ---- extra time ----

void VoUIController::AddExtraTime(bool purchaseOnPlay) {
    if (mahjong == nullptr) {
        return;
    }
    if (purchaseOnPlay) {
        mahjong->SetTimerUsed(mahjong->TimerUsed() + 1);
    }
    StartBoardRoutine(AddTimeRoutine(kExtraTimeSeconds));
    if (timerEffect) {
        timerEffect->Play();
    }
}

// Adds the time in visible steps while TimerRoutine is held, so no second is charged in between.
// An amount of 30 takes six steps and about 0.6 s. The clock runs afterwards, even if it was still
// waiting for the first tap.
engine::Routine VoUIController::AddTimeRoutine(int amount) {
    onPauseTime = true;
    for (int added = 0; added < amount && mahjong != nullptr; added += kExtraTimeStep) {
        mahjong->AddExtraTime(kExtraTimeStep);
        co_await engine::WaitForSeconds(kPollWait);
    }
    onPauseTime = false;
}

// ---- clocks ----

void VoUIController::StartTimer() {
    // The mission clock is held until the first tap: OnClickTile clears this flag, also for a
    // blocked tile.
    onPauseTime = true;
    coTimer = StartCoroutine(TimerRoutine());
    coWaitTimer = StartCoroutine(WaitTimerRoutine());
}

// Emptying both handles makes repeated calls harmless, which matters because ForceGameOver and
// EndRoutine can both come here.
void VoUIController::StopTimer() {
    if (coTimer.IsRunning()) {
        StopCoroutine(coTimer);
    }
    coTimer = {};
    if (coWaitTimer.IsRunning()) {
        StopCoroutine(coWaitTimer);
    }
    coWaitTimer = {};
}

// Ticks pile up just while the game is in PLAY and the clock is not held. A pause keeps the part
// of a second already counted: after 7 ticks, 3 more complete the second.
engine::Routine VoUIController::TimerRoutine() {
    int ticks = 0;
    while (true) {
        co_await engine::WaitForSeconds(kClockTick);
        if (mahjong == nullptr || mahjong->State() != GameState::PLAY ||
            !mahjong->HasMissionType(VoMission::MType::TIME) || onPauseTime) {
            continue;
        }
        if (++ticks == kTicksPerSecond) {
            mahjong->UpdateMission(VoMission::MType::TIME, 1);
            ticks = 0;
        }
        // Tested on every counted tick, not just on full seconds.
        if (mahjong->IsTimeMissionFailed()) {
            mahjong->TimeOver();
        }
    }
}

// Measures the time without input frame by frame. A key press starts it over, while a shuffle
// freezes it without resetting it.
engine::Routine VoUIController::WaitTimerRoutine() {
    float idle = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        if (engine::Input::anyKeyDown()) {
            idle = 0.0f;
            onShowTobbin = false;
            continue;
        }
        if (mahjong != nullptr && mahjong->IsShuffleOn()) {
            continue;
        }
        idle += engine::Time::deltaTime();
        // The flag limits this to once per idle spell; it is set even when the event is not
        // raised, and the next key press clears it.
        if (idle > kNoInputSeconds && !onShowTobbin) {
            if (engine::PreferenceStore::Instance().GetInt(kNoInputAchievementKey, 0) == 0 &&
                onNoInputOverEightSeconds.HasSubscribers()) {
                onNoInputOverEightSeconds.Raise();
            }
            onShowTobbin = true;
        }
    }
}

// ---- pause, resume, forced end ----

void VoUIController::PauseTimeWarnings() {
    for (const auto& ref : missionItems) {
        if (VoMissionItem* cell = ref.Get(); cell != nullptr && cell->Type() == VoMission::MType::TIME) {
            cell->PauseTimeWarningEffect();
        }
    }
}

void VoUIController::Pause() {
    if (mahjong == nullptr) {
        return;
    }
    if (comboTimer) {
        comboTimer->PauseTimer();
    }
    mahjong->PauseGame();
    PauseTimeWarnings();
}

void VoUIController::Resume() {
    if (mahjong == nullptr) {
        return;
    }
    if (comboTimer) {
        comboTimer->ResumeTimer();
    }
    mahjong->ResumeGame();
    // Lets PlayTimeRoutine add to the playing time again.
    isTimePaused = false;
}

void VoUIController::ForceGameOver() {
    if (mahjong == nullptr) {
        return;
    }
    // The clocks stop before the rules end the game, so no late tick can report a time over as
    // well.
    StopTimer();
    if (comboTimer) {
        comboTimer->StopTimer();
    }
    mahjong->ForceGameOver();
}

// ---- end of the game ----

void VoUIController::OnGameOver(GameState state) {
    if (mahjong == nullptr) {
        return;
    }
    if (comboTimer) {
        comboTimer->StopTimer();
    }
    PauseTimeWarnings();
    // The end continues in a routine because the last tiles may still be in the air.
    StartBoardRoutine(EndRoutine(state));
}

engine::Routine VoUIController::EndRoutine(GameState state) {
    if (blocker) {
        blocker->SetActive(true);
    }
    // A time over does not wait for running flights; any other end does, with the blocker active
    // meanwhile.
    if (state != GameState::TIMEOVER) {
        while (tileOnAnimation > 0) {
            co_await engine::WaitForSeconds(kPollWait);
        }
    }
    if (blocker) {
        blocker->SetActive(false);
    }
    if (mahjong == nullptr) {
        co_return;
    }
    auto endWaitingTutorial = [this] {
        if (VoTutorialManager::State() == VoTutorialManager::TutorialState::WAIT) {
            VoTutorialManager::EndTutorial();
            UpdatePlayItems();
        }
    };
    auto stopOverlayTimer = [this] {
        if (IPlayOverlay* overlay = playOverlay.Get()) {
            overlay->StopWaitTimer();
        }
    };
    // An empty board needs no clearing. A win with tiles left, as on a goal level, first removes
    // them for extra score. Any other end goes straight to the event.
    if (mahjong->IsAllTileMatched()) {
        endWaitingTutorial();
        StopTimer();
        stopOverlayTimer();
    } else if (state == GameState::WIN) {
        StopTimer();
        stopOverlayTimer();
        endWaitingTutorial();
        // Awaited, so the score of the remaining tiles is credited before onGameOver is raised.
        co_await StartBoardRoutine(RemoveRemainTiles());
    }
    if (onGameOver.HasSubscribers()) {
        onGameOver.Raise(state);
    }
}

// Fixes the whole removal order first, then takes one tile every 0.1 s, so 20 tiles need about 2
// s. The raw pointers in the list stay in use across those waits.
engine::Routine VoUIController::RemoveRemainTiles() {
    std::vector<Tile*> order;
    const int top = mahjong->CurrentLevel().TopLayerIndex();
    // Upper layers first, each in a random order.
    const std::unique_ptr<engine::SystemRandom> random = engine::SystemRandom::Create();
    for (int layer = top; layer >= 0; --layer) {
        const TileLayer* tileLayer = mahjong->GetLayer(layer);
        if (tileLayer == nullptr) {
            continue;
        }
        std::vector<Tile*> remain = tileLayer->GetRemainTiles();
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(remain.size());
        for (std::size_t i = 0; i < remain.size(); ++i) {
            keys.emplace_back(random->Next(), i);
        }
        // Sorting by random keys shuffles the layer: keys 7, 2, 5 for tiles 0, 1, 2 give the order
        // 1, 2, 0. Equal keys keep their order.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
        for (const auto& key : keys) {
            order.push_back(remain[key.second]);
        }
    }
    for (Tile* tile : order) {
        if (mahjong == nullptr) {
            co_return;
        }
        // Each removal can free others, so the tiles still in play are judged again before the
        // next one goes.
        for (Tile* other : order) {
            if (other->State() != Tile::TileState::MATCHED) {
                other->SetMatchable(TileUtil::IsTileMatchable(order, *other));
            }
        }
        RemoveRemainTile(tile);
        co_await engine::WaitForSeconds(kRemainTileWait);
    }
}

// The score is credited at once and does not depend on a view or a pooled score box. The tile
// itself becomes matched when its animation reports back.
void VoUIController::RemoveRemainTile(Tile* tile) {
    ++tileOnAnimation;
    TileUI* view = GetTileByPos(RiZadezad::GetTilePos(*tile));
    if (view != nullptr) {
        if (auto* box = VoKWPool::GetItem<ScoreBox>(ScoreBox::kPoolName, boardRoot.Get())) {
            SetLayerRecursively(box->gameObject(), gameObject()->layer());
            box->Init(kRemainTileScore, view->transform()->localPosition());
            box->Play();
        }
        view->SetMatchable(true);
    }
    mahjong->UpdateScore(kRemainTileScore);
    VoKWSoundHelper::Play("tile_remain");
    const engine::Ref<VoUIController> self(this);
    const int generation = setupGeneration;
    auto done = [self, generation, tile] {
        VoUIController* board = self.Get();
        // The callback may arrive after the board is gone or was set up again. The raw tile
        // pointer and the counter belong to the old setup, so this test must come before either is
        // touched.
        if (board == nullptr || board->setupGeneration != generation) {
            return;
        }
        tile->ForceMatched();
        --board->tileOnAnimation;
    };
    if (view != nullptr) {
        view->PlayRemainMatch(done);
    } else {
        // Without a view no animation will report back, so the counter is lowered here; otherwise
        // waits on it would not end.
        done();
    }
}
