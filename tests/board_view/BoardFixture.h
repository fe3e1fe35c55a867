#pragma once
// A board hosted headless through the real engine: the scene manager's three roots with a play screen
// ("PlayScene", its "cam" the board camera) and the popups "ShufflingPopup" and "OtherPopup", the board view built by
// BuildBoardView on the play screen, the shipped atlases, settings, sounds and game data, a recording overlay, and the
// sounds played. A level is a hand-made record (pack 1 by default, so no lesson runs) or a shipped one; the rules are
// built with the board as their listener, which sets the board up. Time moves in frames of 1/60 s of the
// headless clock, taps go through engine::Input at the tile view's place on the screen, and the board's own
// generators (the order in which a won board's last tiles go) take fixed seeds.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board_rules/BoardRandom.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/IPlayOverlay.h"
#include "board_view/TileUI.h"
#include "board_view/VoTutorialManager.h"
#include "board_view/VoUIController.h"
#include "data/schema/DataContainer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"
#include "foundation/ZendaCoroutine.h"
#include "scene_framework/IGameScene.h"
#include "scene_framework/IPopupWnd.h"
#include "scene_framework/SceneMemberLayout.h"
#include "scene_framework/VoScene.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/FixedSources.h"
#include "tests/board_view/BoardViewWorld.h"
#include "tests/support/LevelRecordTable.h"

#include <gtest/gtest.h>

namespace boardtest {

// "IIMMXXYYLL" of a pack level: face, memory flag, ground x, ground y, layer.
inline std::string PackTile(int face, int x, int y, int layer, bool memory = false) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d", face, memory ? 1 : 0, x, y, layer);
    return text;
}

struct TileDef {
    int face = 1;
    int x = 0;
    int y = 0;
    int layer = 0;
    bool memory = false;
};

inline LevelRecord Record(const std::vector<TileDef>& defs, std::optional<std::vector<int32_t>> missionTypes = {},
                          std::vector<int32_t> missionAmounts = {},
                          std::optional<std::vector<int32_t>> starScores = std::vector<int32_t>{100, 200, 300}) {
    LevelRecord record;
    for (const TileDef& d : defs) {
        record.tiles.push_back(PackTile(d.face, d.x, d.y, d.layer, d.memory));
    }
    record.missionTypes = std::move(missionTypes);
    record.missionAmounts = std::move(missionAmounts);
    record.starScores = std::move(starScores);
    return record;
}

// Free tiles in a row on layer 0, one empty cell column between neighbours.
inline std::vector<TileDef> Row(const std::vector<int>& faces, int y = 0) {
    std::vector<TileDef> defs;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        defs.push_back({faces[i], 3 * static_cast<int>(i), y, 0});
    }
    return defs;
}

// The play overlay as the board sees it: its calls, and the overlay point of a screen point (shifted by
// `offset`, so a test can tell it from a world point).
class FakeOverlay : public engine::Behaviour, public IPlayOverlay {
public:
    void UpdateItems(ItemForceUnlockType type) override { unlockTypes.push_back(type); }
    void StopWaitTimer() override { ++stopWaitTimerCalls; }
    engine::Vector3 GetPlayOverlayPosition(engine::Vector3 screenPoint) override {
        screenPoints.push_back(screenPoint);
        return screenPoint + offset;
    }
    std::vector<ItemForceUnlockType> unlockTypes;
    int stopWaitTimerCalls = 0;
    std::vector<engine::Vector3> screenPoints;
    engine::Vector3 offset{0.0f, 0.0f, 0.0f};
};

// Sounds started through the audio back end, by clip name.
class RecordingAudio final : public engine::AudioBackend {
public:
    explicit RecordingAudio(std::vector<std::string>* sink) : sink_(sink) {}
    std::string_view Name() const override { return "recording"; }
    void Start(int, const std::shared_ptr<const engine::AudioClip>& clip, bool, float, float) override {
        if (clip) {
            // Clips are named by their resource path ("sounds/tile_fall"); the game names them without it.
            const std::string& name = clip->name();
            sink_->push_back(name.substr(name.find_last_of('/') + 1));
        }
    }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}

private:
    std::vector<std::string>* sink_;
};

class MemberHandler : public engine::Behaviour, public IGameScene {
public:
    MemberHandler() {
        AnswerMessage("DoDataExchange", &MemberHandler::DoDataExchange);
        AnswerMessage("OnEnterScene", &MemberHandler::OnEnterScene);
        AnswerMessage("OnLeaveScene", &MemberHandler::OnLeaveScene);
    }
    void DoDataExchange() override {}
    void OnEnterScene(const engine::Variant&) override {}
    void OnLeaveScene() override {}
};

class PopupHandler : public engine::Behaviour, public IPopupWnd {
public:
    PopupHandler() {
        AnswerMessage("DoDataExchange", &PopupHandler::DoDataExchange);
        AnswerMessage("OnEnterPopup", &PopupHandler::OnEnterPopup);
        AnswerMessage("OnLeavePopup", &PopupHandler::OnLeavePopup);
    }
    void DoDataExchange() override {}
    void OnEnterPopup(const engine::Variant&) override {}
    void OnLeavePopup() override {}
};

class BoardFixture : public ::testing::Test {
protected:
    static constexpr int kPlayLayer = 8;
    static constexpr int kPopupLayer = 9;
    // A second popup, to stand over the shuffling popup.
    static constexpr const char* kOtherPopup = "OtherPopup";

    void SetUp() override {
        ResetAll();
        boardviewtest::StartWorld(problems);
        engine::SystemRandom::SetSeeder(testsupport::FixedSeeds());
        DataContainer::SetPostfix("MASTER");
        engine::Audio::SetBackend(std::make_unique<RecordingAudio>(&sounds));

        engine::GameObject* gameRoot = engine::GameObject::Create(VoScene::kGameSceneRoot);
        popupRoot = engine::GameObject::Create(VoScene::kPopupRoot);
        engine::GameObject::Create(VoScene::kOverlayRoot);
        SceneMember play = BuildSceneMember("PlayScene", gameRoot->transform(), kPlayLayer, 0.0f);
        play.member->AddComponent<MemberHandler>();
        playCam = play.cam;
        SceneMember shuffling = BuildSceneMember(VoUIController::kShufflingPopup, popupRoot->transform(), kPopupLayer);
        shuffling.member->AddComponent<PopupHandler>();
        shuffling.member->SetActive(false);
        SceneMember other = BuildSceneMember(kOtherPopup, popupRoot->transform(), kPopupLayer + 1);
        other.member->AddComponent<PopupHandler>();
        other.member->SetActive(false);

        board = BuildBoardView(play.member->transform(), {play.cam, {}});
        overlay = engine::GameObject::Create("PlayOverlay", play.member->transform())->AddComponent<FakeOverlay>();
        board->playOverlay = overlay;
        board->onGameStart += engine::Delegate<>::Static("started", [this] { ++gameStarts; });
        board->onGameOver += engine::Delegate<RiZadezadGameState>::Static(
            "over", [this](RiZadezadGameState s) { gameOvers.push_back(s); });
        VoScene::ChangeTo("PlayScene");
        engine::Engine::Step();
    }

    void TearDown() override {
        ResetAll();
        rules.reset();
        boardviewtest::StopWorld();
    }

    // What the board adds to the world: the scene manager, the game data and the board's and lessons' statics.
    static void ResetAll() {
        boardviewtest::ResetWorld();
        VoScene::Reset();
        DataContainer::Reset();
        VoUIController::ResetStatics();
        VoTutorialManager::ResetStatics();
    }

    // The rules of the record as (pack, level); the board is set up inside their construction.
    void StartLevel(const LevelRecord& record, int pack = 1, int level = 5, bool daily = false, uint64_t seed = 1) {
        table.Add(pack, level, daily, record);
        StartRules(table, pack, level, daily, seed);
    }
    // A level of the shipped game data.
    void StartShippedLevel(int pack, int level, uint64_t seed = 1) {
        shipped = std::make_unique<DataLevelRecordSource>();
        StartRules(*shipped, pack, level, false, seed);
    }
    void StartRules(const ILevelRecordSource& source, int pack, int level, bool daily, uint64_t seed) {
        if (rules) {
            board->Reset();
        }
        random = std::make_unique<BoardRandom>(seed);
        rules = std::make_unique<RiZadezad>(pack, level, board, daily, source, BoardServices{*random, log});
    }
    // Steps frames until the game start is raised (the entry animation is over); false after 10 s.
    bool WaitForGameStart() {
        const int before = gameStarts;
        for (int frame = 0; frame < 600 && gameStarts == before; ++frame) {
            engine::Engine::Step();
        }
        return gameStarts > before;
    }
    // The level set up and started, its last tiles landed.
    void StartAndPlay(const LevelRecord& record, int pack = 1, int level = 5) {
        StartLevel(record, pack, level);
        ASSERT_TRUE(WaitForGameStart());
        Run(0.2f);
    }

    // Frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    static void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        if (frames > 0) {
            engine::Engine::Step(frames);
        }
    }

    engine::Vector3 ScreenPointOf(const TileUI* view) const {
        return playCam->WorldToScreenPoint(view->transform()->position());
    }
    // A finger down and up at a screen point, one frame each.
    static void TapAt(engine::Vector3 screen) {
        engine::Input::FeedTouch(0, {screen.x, screen.y}, engine::PointerPhase::Down);
        engine::Engine::Step();
        engine::Input::FeedTouch(0, {screen.x, screen.y}, engine::PointerPhase::Up);
        engine::Engine::Step();
    }
    // A tap at the centre of the view's tile as the screen shows it.
    void Tap(const TileUI* view) const { TapAt(ScreenPointOf(view)); }
    void Tap(int x, int y, int layer = 0) const { Tap(View(x, y, layer)); }

    TileUI* View(int x, int y, int layer = 0) const {
        return board->GetTileByPos({static_cast<float>(x), static_cast<float>(y), static_cast<float>(layer)});
    }
    Tile* TileAt(int x, int y, int layer = 0) const { return rules->Item(x, y, layer); }

    int Count(const std::string& clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    bool Logged(const std::string& text) const {
        return std::any_of(problems.begin(), problems.end(),
                           [&text](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    VoUIController* board = nullptr;
    FakeOverlay* overlay = nullptr;
    engine::Camera* playCam = nullptr;
    engine::GameObject* popupRoot = nullptr;
    LevelRecordTable table;
    std::unique_ptr<DataLevelRecordSource> shipped;
    RecordingBoardLog log;
    std::unique_ptr<BoardRandom> random;
    std::unique_ptr<RiZadezad> rules;
    int gameStarts = 0;
    std::vector<RiZadezadGameState> gameOvers;
    std::vector<std::string> sounds;
    std::vector<std::string> problems;
};

} // namespace boardtest
