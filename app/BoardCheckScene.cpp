/*
 * Sets up one level in a scene of its own and plays it by feeding touches, checking each tap
 * against the board's selection or the rules' tile states. Build creates the objects, fills in the
 * component and changes to the scene; entering it starts the Run coroutine, which creates the
 * rules and taps pair after pair. Every reported outcome passes through Report, which speaks once
 * and reads the rules, so it has to come before EndLevel drops them. The board and its camera are
 * held as Refs and tested again after waits, since they may be destroyed meanwhile.
 */
#include "app/BoardCheckScene.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/PlayRootsLayout.h"
#include "board_rules/Tile.h"
#include "board_view/BackdropLayout.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/PlaySceneBackgroundChanger.h"
#include "board_view/ThemeManager.h"
#include "board_view/TileUI.h"
#include "board_view/TutorialLayout.h"
#include "board_view/VoUIController.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/ZendaDebuger.h"
#include "play/PlayOverlayLayout.h"
#include "play/ShufflingPopupLayout.h"
#include "play/VoPlayOverlayHandler.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoScene.h"
#include "screens/TobbinLayout.h"

namespace {

// The board draws on the play scene's layer and the lesson overlay on the tutorial's, above the board and the
// booster overlay and below the popups.
constexpr int kBoardLayer = kPlaySceneLayer;
constexpr float kTutorialCameraDepth = 1.5f;
// Both random sources start from fixed seeds, so a check deals and plays the same way every run.
constexpr std::uint32_t kSeed = 20261218;

} // namespace

BoardCheckScene::BoardCheckScene() {
    AnswerMessage("DoDataExchange", &BoardCheckScene::DoDataExchange);
    AnswerMessage("OnEnterScene", &BoardCheckScene::OnEnterScene);
    AnswerMessage("OnLeaveScene", &BoardCheckScene::OnLeaveScene);
}

// The checks run from the outside in, each relying on the one before: data loaded, pack in range,
// level in range, record readable. With 3 packs, pack 3 is refused with "the data has packs 0 to
// 2".
std::string BoardCheckScene::CheckLevel(int pack, int level) {
    const Data::Root* root = DataContainer::Data();
    if (root == nullptr) {
        return "no game data is loaded";
    }
    const auto& packs = Data::Items(root->packages);
    const int packCount = static_cast<int>(packs.size());
    if (pack < 0 || pack >= packCount) {
        return "there is no pack " + std::to_string(pack) + ": the data has packs 0 to " +
               std::to_string(packCount - 1);
    }
    // The pack index is known to be in range here, so the cast to an unsigned index cannot wrap a
    // negative number.
    const int levelCount = static_cast<int>(Data::Items(packs[static_cast<std::size_t>(pack)]->levels).size());
    if (level < 0 || level >= levelCount) {
        return "there is no level " + std::to_string(level) + " in pack " + std::to_string(pack) +
               ": it has levels 0 to " + std::to_string(levelCount - 1);
    }
    // The record is read only to learn whether it can be; the result is dropped and the rules get
    // their own source later.
    if (!DataLevelRecordSource().GetLevelRecord(pack, level, false)) {
        return "level " + std::to_string(level) + " of pack " + std::to_string(pack) + " cannot be read";
    }
    return {};
}

void BoardCheckScene::Build(int pack, int level, int pairs, std::function<void(const std::string&)> onReport) {
    // The mascot's outfit and the game record are read from the saved records.
    JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    // The debug lines stay off, as the shipped switches have them.
    ZendaDebuger::Debuger::m_EnableLog = false;
    // Seeding comes before any object is built, so that nothing created below can draw from an
    // unseeded source.
    engine::Random::InitState(kSeed);
    engine::SystemRandom::SetSeeder([] { return std::uint64_t{kSeed}; });

    // Clears the screen behind every member's camera, which keep what is drawn below them.
    engine::GameObject* backdrop = engine::GameObject::Create("Main Camera");
    backdrop->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* clear = backdrop->AddComponent<engine::Camera>();
    clear->SetIsMainCamera(true);
    clear->SetDepth(-10.0f);
    // An empty mask draws no layer, so this camera only clears. Its depth of -10 places it before
    // cameras of greater depth, such as the lesson's at 1.5.
    clear->SetCullingMask(0);
    clear->SetBackgroundColor({0.13f, 0.29f, 0.33f, 1.0f});

    engine::GameObject* gameRoot = engine::GameObject::Create(VoScene::kGameSceneRoot);
    engine::GameObject* popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
    engine::GameObject* overlayRoot = engine::GameObject::Create(VoScene::kOverlayRoot);
    BuildShufflingPopup(popupRoot->transform(), kShufflingPopupLayer);
    VoPlayOverlayHandler* overlay = BuildPlayOverlay(overlayRoot->transform(), kPlayOverlayLayer);

    // The packs' themes, which tint the backdrop.
    if (auto* themes = engine::GameObject::Create("Managers")->AddComponent<ThemeManager>()) {
        themes->BuildThemes();
    }

    SceneMember member = BuildSceneMember(kSceneName, gameRoot->transform(), kBoardLayer);
    if (PlaySceneBackgroundChanger* background = BuildPlaySceneBackground(member.member->transform())) {
        SetLayerRecursively(background->gameObject(), kBoardLayer);
        // Comes after BuildThemes above, because the pack's tint is taken from the themes.
        background->SetBackground(pack);
    }
    // The mascot view is built on the board's mascot holder, where the board finds it to dress it.
    BoardViewOptions options;
    options.camera = member.cam;
    options.onTobbinBuilt = [](engine::GameObject* holder) { BuildTobbin(holder->transform()); };
    VoUIController* board = BuildBoardView(member.member->transform(), options);
    board->playOverlay = overlay;
    // The booster row belongs to the overlay, so it is registered with the overlay's camera and
    // not the board's.
    board->AddControl(PlayOverlayBoosterRow(overlay), overlay->cam.Get());
    // A lesson level of pack 0 runs its lesson over the board.
    BuildTutorialOverlay(member.member->transform(), kTutorialLayer, kTutorialCameraDepth);

    // All fields must be filled in before ChangeTo below: entering the scene passes on the pack
    // and starts Run, which uses the rest.
    auto* check = member.member->AddComponent<BoardCheckScene>();
    check->pack = pack;
    check->level = level;
    check->pairs = pairs;
    check->onReport = std::move(onReport);
    check->board = board;
    check->boardCamera = member.cam;
    VoScene::ChangeTo(kSceneName);
}

void BoardCheckScene::OnEnterScene(const engine::Variant& /*param*/) {
    VoScene::ShowOverlay(VoPlayOverlayHandler::kOverlayName, pack);
    StartCoroutine(Run());
}

void BoardCheckScene::OnLeaveScene() {
    EndLevel();
}

void BoardCheckScene::OnApplicationQuit() {
    // Does nothing if an outcome was already reported. It must precede EndLevel, or the line would
    // show 0 tiles and score 0.
    Report("the run ended first");
    EndLevel();
}

void BoardCheckScene::OnDestroy() {
    EndLevel();
}

// Each step either goes on or reports a reason and ends the coroutine, so the first failure is the
// one that is told.
engine::Routine BoardCheckScene::Run() {
    using State = Tile::TileState;
    // The board's objects start in the first frame; the level is set up after that.
    co_await engine::NextFrame();
    VoUIController* view = board.Get();
    if (view == nullptr) {
        Report("there is no board view");
        co_return;
    }
    // Bound before the rules are created, so that a start raised during their set-up is not
    // missed.
    view->onGameStart += engine::Delegate<>::Bind(this, "OnGameStart", [this] { started = true; });
    // The records, random and log members are declared before the rules, so they are destroyed
    // after them.
    rules = std::make_unique<RiZadezad>(pack, level, view, false, records, BoardServices{random, log});
    // A destroyed board or a state other than PLAY also ends the wait, which could otherwise last
    // for good; the flag then tells a real start from these two.
    co_await engine::WaitUntil([this] { return started || !board || rules->State() != RiZadezad::GameState::PLAY; });
    if (!started) {
        Report("the level did not start");
        co_return;
    }

    while (taken < pairs) {
        if (rules->State() != RiZadezad::GameState::PLAY) {
            // The last pairs' flights add their scores as they land: the line tells the score the board ends with.
            co_await engine::WaitUntil([this] { return !board || board->tileOnAnimation == 0; });
            Report("the level ended");
            co_return;
        }
        const auto pair = rules->GetMatchablePair();
        if (!pair) {
            Report("no free pair is left");
            co_return;
        }
        TileUI* first = ViewOf(pair->first);
        TileUI* second = ViewOf(pair->second);
        if (first == nullptr || second == nullptr) {
            Report("a tile of a free pair has no view");
            co_return;
        }
        // Tap aims at where the view is now, but the touch takes effect a frame later, so a tile
        // still moving could slip from under it.
        co_await engine::WaitUntil([first, second] { return AtRest(first) && AtRest(second); });
        Tap(first);
        co_await engine::NextFrame();
        if (!board || board->selectedTile.Get() != first) {
            Report("a tap on a free tile did not select it");
            co_return;
        }
        Tap(second);
        co_await engine::NextFrame();
        // Success is read from the rules' tiles, not from the views, whose flights may still be
        // running.
        if (pair->first->State() != State::MATCHED || pair->second->State() != State::MATCHED) {
            Report("a tap on the second tile of a free pair did not take the pair");
            co_return;
        }
        // Counts only pairs confirmed as matched. With 5 pairs asked for, the loop ends when this
        // reaches 5; with 0 it is never entered.
        ++taken;
    }

    // The pairs' flights end with their scores added.
    co_await engine::WaitUntil([this] { return !board || board->tileOnAnimation == 0; });
    if (!board) {
        co_return;
    }
    // A free tile of the top layers, so that the selection shows.
    const std::vector<Tile*> free = rules->GetMatchableTiles();
    TileUI* chosen = nullptr;
    // Walks the list from its back and passes over tiles without a view, stopping at the first
    // view found.
    for (auto it = free.rbegin(); it != free.rend() && chosen == nullptr; ++it) {
        chosen = ViewOf(*it);
    }
    if (chosen == nullptr) {
        Report("no free tile is left to select");
        co_return;
    }
    co_await engine::WaitUntil([chosen] { return AtRest(chosen); });
    Tap(chosen);
    co_await engine::NextFrame();
    if (!board || board->selectedTile.Get() != chosen) {
        Report("a tap on a free tile did not select it");
        co_return;
    }
    // The empty reason marks success. The chosen tile is left selected, so a screenshot can show
    // it.
    Report("");
}

// Projects the view's world position through the board camera and drops the depth. Without a view
// or camera no touch is fed, and the caller notices that nothing was selected.
void BoardCheckScene::Tap(TileUI* view) const {
    engine::Camera* camera = boardCamera.Get();
    if (view == nullptr || camera == nullptr) {
        return;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(view->transform()->position());
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Down);
    engine::Input::FeedTouch(0, {point.x, point.y}, engine::PointerPhase::Up);
}

bool BoardCheckScene::AtRest(const TileUI* view) {
    const engine::Vector3 at = view->transform()->localPosition();
    const engine::Vector3 rest = view->originLocalPos;
    return std::fabs(at.x - rest.x) < 1e-3f && std::fabs(at.y - rest.y) < 1e-3f && std::fabs(at.z - rest.z) < 1e-3f;
}

// Finds the view by the tile's board position; null for no tile, a destroyed board or a position
// without a view.
TileUI* BoardCheckScene::ViewOf(const Tile* tile) const {
    return tile != nullptr && board ? board->GetTileByPos(RiZadezad::GetTilePos(*tile)) : nullptr;
}

void BoardCheckScene::Report(const std::string& stopped) {
    if (reported) {
        return;
    }
    // Set before the hook is called, so a hook that leads back here, by quitting for instance,
    // brings no second report.
    reported = true;
    const int tiles = rules != nullptr ? static_cast<int>(rules->Tiles().size()) : 0;
    const int score = rules != nullptr ? rules->Score() : 0;
    std::printf("Board check: pack %d level %d, %d tiles, %d pairs taken, score %d%s.\n", pack, level, tiles, taken,
                score, stopped.empty() ? "" : (", stopped: " + stopped).c_str());
    // Flushed at once, so the line is out even if stdout is buffered and the process ends
    // abruptly.
    std::fflush(stdout);
    if (onReport)
        onReport(stopped);
}

// Leaving, quitting and destruction all end here, and the null test makes repeats harmless. The
// view is reset while the rules it was handed to still exist; if the board is already gone, only
// the rules are dropped.
void BoardCheckScene::EndLevel() {
    if (rules == nullptr) {
        return;
    }
    if (VoUIController* view = board.Get()) {
        view->Reset();
    }
    rules.reset();
}
