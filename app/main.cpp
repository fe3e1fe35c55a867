// BRAMBLE TIDE: entry point. The binary checks the game data it ships with and reports what it has, then runs the
// application with its options. The game starts through its chain of scenes (the first scene's start-up
// component, "Load", "Play"); with --check-tiles the first scene is a grid of every tile frame of the tile atlas
// instead, and with --check-board it hosts the board of one shipped level (app/BoardCheckScene.h). The checks and
// their exit status are the check runner's (app/CheckRunner.h): 2 for options it refuses, 3 for a check that failed.
// A level the data does not have, for --check-board, --check-levels or a --check-scene of the level select, the
// play scene or the daily calendar, is refused with 2 once the data is loaded, before the game starts. --help prints
// the options' table.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "app/BoardCheckScene.h"
#include "app/CheckRunner.h"
#include "app/GameScenes.h"
#include "app/LevelsCheck.h"
#include "data/schema/DataContainer.h"
#include "engine/app/AppLoop.h"
#include "engine/app/AppOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/log/LogFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCollection.h"
#include "engine/render/TextMesh.h"
#include "engine/services/DeviceBridge.h"
#include "engine/storage/PreferenceStore.h"
#include "scene_framework/AppMain.h"

namespace {

// The build writes the game's resources into assets/ beside the binary.
std::string AssetsFolderBesideBinary(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0, ec);
    return (exe.parent_path() / "assets").string();
}

// Empty when the screenshot's folder exists and can be written; otherwise why not.
std::string ScreenshotFolderProblem(const std::string& file) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
    return {};
}

// The tile frames that the board draws: the 42 faces, the face-down back, the baby-bird block and the gold tile.
std::vector<std::string> TileFrameNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 42; ++i)
        names.push_back("tile_" + std::to_string(i));
    for (int special : {94, 98, 99})
        names.push_back("tile_" + std::to_string(special));
    return names;
}

// Every tile frame in order, six to a row from the top left, each with its frame name beneath it; the check fails
// when a frame is missing from the atlas.
void BuildTileCheckScene(const CheckRunner::Settle& settle) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetIsMainCamera(true);
    camera->SetBackgroundColor({0.13f, 0.29f, 0.33f, 1.0f});

    const auto names = TileFrameNames();
    const auto tiles = engine::SpriteCollection::Get("atlases/tiles");
    constexpr int kColumns = 6;
    const float viewHeight = 2.0f * camera->orthographicSize();
    const float viewWidth = viewHeight * camera->aspect();
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    const float cellWidth = viewWidth / kColumns;
    const float cellHeight = (viewHeight - 0.6f) / static_cast<float>(rows);
    const float labelHeight = 0.3f;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        const float x = -viewWidth * 0.5f + cellWidth * (static_cast<float>(column) + 0.5f);
        const float top = viewHeight * 0.5f - 0.6f - cellHeight * static_cast<float>(row);
        engine::GameObject* tile = engine::GameObject::Create(names[i]);
        auto* sprite = tile->AddComponent<engine::Sprite>();
        if (tiles != nullptr && sprite->SetSprite(tiles, names[i])) {
            const engine::Vector2 size = sprite->size();
            const float scale = std::min(0.9f * cellWidth / size.x, 0.92f * (cellHeight - labelHeight) / size.y);
            sprite->SetScale({scale, scale, 1.0f});
            ++shown;
        }
        tile->transform()->SetPosition({x, top - (cellHeight - labelHeight) * 0.5f, 0.0f});
        engine::GameObject* label = engine::GameObject::Create(names[i] + " label");
        auto* text = label->AddComponent<engine::TextMesh>();
        text->SetFontSize(20);
        text->SetAnchor(engine::TextAnchor::MiddleCenter);
        text->SetText(names[i]);
        text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        label->transform()->SetPosition({x, top - cellHeight + labelHeight * 0.55f, 0.0f});
    }
    engine::GameObject* title = engine::GameObject::Create("Tile check title");
    auto* heading = title->AddComponent<engine::TextMesh>();
    heading->SetFontSize(30);
    heading->SetAnchor(engine::TextAnchor::MiddleCenter);
    heading->SetText("Tile check: " + std::to_string(shown) + " of " + std::to_string(names.size()) + " frames");
    heading->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    title->transform()->SetPosition({0.0f, viewHeight * 0.5f - 0.3f, 0.0f});
    std::printf("Tile check: %zu of %zu tile frames shown.\n", shown, names.size());
    std::fflush(stdout);
    settle(shown == names.size() ? std::string()
                                 : std::to_string(names.size() - shown) + " tile frames are missing from the atlas");
}

#ifdef BT_COMMIT_EXIT_SEAM
// The test tree's binary only: with BT_EXIT_AFTER_COMMIT=N in its environment it prints "commit K" after each
// commit of the preference store and, right after the N-th (none for 0), ends at once by SIGKILL, as a kill at that
// moment would end it. The tests of the paying actions end the game after each of an action's commits in turn.
void InstallCommitExitSeam() {
    const char* value = std::getenv("BT_EXIT_AFTER_COMMIT");
    if (value == nullptr)
        return;
    const int exitAfter = std::atoi(value);
    engine::PreferenceStore::Instance().SetAfterCommitHook([exitAfter, commits = 0]() mutable {
        ++commits;
        std::printf("commit %d\n", commits);
        std::fflush(stdout);
        if (commits == exitAfter)
            ::raise(SIGKILL);
    });
    // BT_RANDOM_SEED=S makes every run draw the same (prizes, deals): the runs ended at each commit in turn then
    // repeat the whole run's draws, so its end state is the state after the action.
    if (const char* seed = std::getenv("BT_RANDOM_SEED")) {
        const std::uint64_t base = std::strtoull(seed, nullptr, 10);
        engine::SystemRandom::SetSeeder([base, made = std::uint64_t{0}]() mutable { return base + made++; });
    }
}
#endif

// An output pipe closed early (`bramble-tide ... | head -1`) must not end the game in the middle of a level: a write
// to it fails, and play goes on. A handler that does nothing rather than SIG_IGN, so that the programs the game starts
// (the URL opener) begin with the default action again.
extern "C" void OnClosedPipe(int) {}

void IgnoreClosedPipes() {
    struct sigaction action {};
    action.sa_handler = OnClosedPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

// --debug: the start-up component wakes as a debug build's does; nothing of it is stored.
void ConfigureDebugBuild(AppMain& appMain) {
    appMain.appGameDevModel = AppGameDevModel::DEBUG;
}

} // namespace

int main(int argc, char** argv) {
    IgnoreClosedPipes();
    std::string error;
    const auto options = engine::AppOptions::Parse(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "bramble-tide: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::AppOptions::Usage("bramble-tide").c_str(), stdout);
        return 0;
    }
    std::printf("BRAMBLE TIDE %s\n", BT_VERSION);
    if (options->version)
        return 0;
    // A picture that could not be written is said before the run, not after its last frame.
    if (!options->screenshot.empty()) {
        const std::string problem = ScreenshotFolderProblem(options->screenshot);
        if (!problem.empty()) {
            std::fprintf(stderr, "bramble-tide: --screenshot %s: %s\n", options->screenshot.c_str(), problem.c_str());
            return 2;
        }
    }

    // The system's own lines go to the log file in the data folder; the terminal keeps what the player needs.
    engine::Log::SetStderrLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::LogFile::Capture();

    // A player's game reads the system clock and seeds its generators from it.
    GameScenes::UseSources({});
    std::string message;
    if (!GameScenes::LoadGameData(AssetsFolderBesideBinary(argv[0]), &message)) {
        std::fprintf(stderr, "bramble-tide: %s\n", message.c_str());
        return 1;
    }
    const Data::Root& root = *DataContainer::Data();
    std::size_t levels = 0;
    for (const auto& pack : Data::Items(root.packages))
        levels += Data::Items(pack->levels).size();
    std::printf("Game data: %zu packs with %zu levels, %zu daily packs, %zu outfit items.\n",
                Data::Items(root.packages).size(), levels, Data::Items(root.dailyPacks).size(),
                Data::Items(root.characterItems).size());
    std::fflush(stdout);

    if (options->checkLevels) {
        const int packCount = static_cast<int>(Data::Items(root.packages).size());
        const int pack = options->checkLevelsPack;
        if (pack < 0 || pack >= packCount) {
            std::fprintf(stderr, "bramble-tide: --check-levels %d: there is no pack %d: the data has packs 0 to %d\n",
                         pack, pack, packCount - 1);
            return 2;
        }
        const int levelCount =
            static_cast<int>(Data::Items(Data::Items(root.packages)[static_cast<std::size_t>(pack)]->levels).size());
        if (options->checkLevelsLevel >= levelCount) {
            std::fprintf(stderr, "bramble-tide: --check-levels %d %d: pack %d has levels 0 to %d\n", pack,
                         options->checkLevelsLevel, pack, levelCount - 1);
            return 2;
        }
    }
    if (options->checkBoard) {
        const std::string problem = BoardCheckScene::CheckLevel(options->checkBoardPack, options->checkBoardLevel);
        if (!problem.empty()) {
            std::fprintf(stderr, "bramble-tide: --check-board %d %d: %s\n", options->checkBoardPack,
                         options->checkBoardLevel, problem.c_str());
            return 2;
        }
    }
    // The level select, the play scene and the daily calendar open on a level (or day), which the data must have, as
    // for the two checks above.
    for (const engine::AppOptions::CheckStep& step : options->checkSteps) {
        if (step.option != "--check-scene")
            continue;
        const std::string problem = CheckRunner::SceneParameterProblem(step.words.front(), step.numbers);
        if (!problem.empty()) {
            std::fprintf(stderr, "bramble-tide: --check-%s: %s\n", step.Text().c_str(), problem.c_str());
            return 2;
        }
    }

    // Before anything reads a preference: a player who cannot save is told now, not after an hour of play.
    if (!GameScenes::OpenDataFolder(options->dataDir, &message)) {
        std::fprintf(stderr, "bramble-tide: %s\n", message.c_str());
        return 1;
    }
#ifdef BT_COMMIT_EXIT_SEAM
    InstallCommitExitSeam();
#endif

    CheckRunner checks(*options);
    const CheckRunner::Settle settle = checks.FiledCheckSettle();
    engine::AppLoop::Setup setup;
    setup.screenshotNow = [&checks] { return checks.ScreenshotNow(); };
    if (options->offline)
        engine::DeviceBridge::SetConnected(false);
    void (*configure)(AppMain&) = options->debug ? &ConfigureDebugBuild : nullptr;
    if (options->checkTiles) {
        setup.buildScene = [settle] { BuildTileCheckScene(settle); };
    } else if (options->checkBoard) {
        const int pack = options->checkBoardPack;
        const int level = options->checkBoardLevel;
        const int pairs = options->checkBoardPairs;
        setup.buildScene = [pack, level, pairs, settle] { BoardCheckScene::Build(pack, level, pairs, settle); };
    } else if (options->checkLevels) {
        const int pack = options->checkLevelsPack;
        const std::optional<int> level =
            options->checkLevelsLevel >= 0 ? std::optional<int>(options->checkLevelsLevel) : std::nullopt;
        const bool play = options->checkPlay;
        // Headless without a frame count the run would never end: the play check ends it with its report.
        const bool quitWhenDone = options->headless && options->frames == 0;
        setup.buildScene = [pack, level, play, quitWhenDone, settle, configure] {
            GameScenes::Start(configure, LevelsCheck::Start(pack, level, play, quitWhenDone, settle));
        };
    } else {
        setup.buildScene = [&checks, configure] {
            if (GameScenes::Start(configure))
                checks.Start();
        };
    }
    // The screenshot is written before the checks' last lines and status.
    const int code = engine::AppLoop::Run(*options, setup);
    return checks.Finish(code);
}
