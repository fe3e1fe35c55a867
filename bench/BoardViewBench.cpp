// One frame of the board view on a 144-tile level of the shipped data (pack 9 level 39), drawn with SDL's software
// renderer offscreen at 720 x 1280: the frame runs the components' updates, the board's routines, the tweens and
// the draw. Two moments of a level: the entry animation (the tiles dropping in) and a match (a pair flying
// together, its particle and score text). The level is set up again, untimed, whenever the measured moment is over.
// Each moment also runs headless (the null back end, nothing drawn), which leaves the update and the tweens alone.
// The match also runs drawn into a 547 x 972 surface, as a window at 0.76 of the screen shows it, and the board at
// rest after its entry (nothing moves, so frames are built but not presented).
// "frame_share" is the time of one frame as a share of a 30 fps frame (33.3 ms); "draw_items" the sprites and texts
// of the board camera's last frame; "presented" the share of the timed frames that were presented; with the software
// renderer "partial" the share of the frames drawn in the run (timed or not) that were drawn again only where they
// changed, and "copies_mb" the scaled and tinted copies kept at the end.
#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/AppConfigBoardLog.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_rules/data_source/EngineBoardRandom.h"
#include "board_view/BoardViewLayout.h"
#include "board_view/VoUIController.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/tween/Tweens.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/VoKWPool.h"
#include "foundation/ZendaCoroutine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr int kPack = 9;
constexpr int kLevel = 39;

void ResetAll() {
    VoUIController::ResetStatics();
    VoKWPool::ResetInstance();
    ZendaCoroutine::ResetInstance();
    engine::Engine::Reset();
    engine::Tweens::Reset();
    engine::Input::Reset();
    engine::Graphics::Reset();
    engine::Font::Reset();
    engine::Screen::Reset();
    engine::PreferenceStore::ResetInstance();
    EventManager::Reset();
    AppConfig::Reset();
}

// The board of the shipped level, its rules and their services.
class BoardBench {
public:
    // outputWidth x outputHeight: the software renderer's surface, which the 720 x 1280 screen is scaled into.
    BoardBench(benchmark::State& state, bool software, int outputWidth = 720, int outputHeight = 1280) : state(state) {
        ResetAll();
        engine::Log::SetEchoToStderr(false);
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        engine::Random::InitState(20261218);
        engine::SystemRandom::SetSeeder([] { return 7u; });
        if (software) {
            std::string error;
            auto backend = engine::SdlRenderBackend::CreateOffscreen(720, 1280, &error, outputWidth, outputHeight);
            if (!backend) {
                state.SkipWithError(error.c_str());
                return;
            }
            engine::Graphics::SetBackend(std::move(backend));
        }
        engine::GameObject* clear = engine::GameObject::Create("Main Camera");
        clear->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        clear->AddComponent<engine::Camera>()->SetIsMainCamera(true);
        board = BuildBoardView(engine::GameObject::Create("Play")->transform());
        ready = board != nullptr;
        if (!ready) {
            state.SkipWithError("the board view was not built");
        }
    }
    ~BoardBench() {
        rules.reset();
        ResetAll();
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
    }

    // A new deal of the level, set up by the board (the entry animation starts with the next frame).
    void Deal() {
        if (rules != nullptr) {
            board->Reset();
        }
        rules = std::make_unique<RiZadezad>(kPack, kLevel, board, false, records, BoardServices{random, log});
    }
    bool Entering() const { return board->isEnterAnimationOn; }
    // Deals again and steps until the tiles have dropped in.
    void DealAndStart() {
        Deal();
        engine::Engine::Step();
        while (Entering()) {
            engine::Engine::Step();
        }
    }
    // Takes a free pair as a tap would; false when the board has none or the level is over.
    bool TakePair() {
        if (rules->State() != RiZadezad::GameState::PLAY) {
            return false;
        }
        const auto pair = rules->GetMatchablePair();
        return pair && rules->Match(pair->first, pair->second);
    }

    // Times frames one by one; between them `next` (untimed) keeps the measured moment going.
    template <class KeepGoing> void Run(KeepGoing next) {
        double seconds = 0.0;
        int presented = 0;
        auto* software = dynamic_cast<engine::SdlRenderBackend*>(&engine::Graphics::backend());
        const int partialBefore = software != nullptr ? software->partialFrames() : 0;
        const int wholeBefore = software != nullptr ? software->wholeFrames() : 0;
        for (auto _ : state) {
            const int presentedBefore = engine::Graphics::framesPresented();
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::Step();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            presented += engine::Graphics::framesPresented() - presentedBefore;
            state.PauseTiming();
            next();
            state.ResumeTiming();
        }
        const double perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
        state.counters["frame_share"] = perFrame / (1.0 / 30.0);
        state.counters["tiles"] = static_cast<double>(board->TileCount());
        state.counters["presented"] =
            state.iterations() > 0 ? presented / static_cast<double>(state.iterations()) : 0.0;
        std::size_t items = 0;
        for (const auto& camera : engine::Graphics::lastDrawList().cameras) {
            items += camera.items.size();
        }
        state.counters["draw_items"] = static_cast<double>(items);
        if (software != nullptr) {
            const int partial = software->partialFrames() - partialBefore;
            const int drawn = partial + software->wholeFrames() - wholeBefore;
            state.counters["partial"] = drawn > 0 ? partial / static_cast<double>(drawn) : 0.0;
            state.counters["copies_mb"] = static_cast<double>(software->scaledCopyBytes()) / (1 << 20);
        }
    }

    benchmark::State& state;
    VoUIController* board = nullptr;
    bool ready = false;
    DataLevelRecordSource records;
    EngineBoardRandom random;
    AppConfigBoardLog log;
    std::unique_ptr<RiZadezad> rules;
};

// Argument: 1 draws with the software renderer, 0 runs headless.
void BM_BoardFrameEntryAnimation(benchmark::State& state) {
    BoardBench bench(state, state.range(0) != 0);
    if (!bench.ready) {
        return;
    }
    bench.Deal();
    engine::Engine::Step();
    bench.Run([&] {
        if (!bench.Entering()) {
            bench.Deal();
            engine::Engine::Step();
        }
    });
}
BENCHMARK(BM_BoardFrameEntryAnimation)->ArgName("software")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One pair in flight at a time; a new deal when the board has no free pair left.
void RunMatches(BoardBench& bench) {
    if (!bench.ready) {
        return;
    }
    bench.DealAndStart();
    bench.TakePair();
    bench.Run([&] {
        if (bench.board->tileOnAnimation == 0 && !bench.TakePair()) {
            bench.DealAndStart();
            bench.TakePair();
        }
    });
}

void BM_BoardFrameMatch(benchmark::State& state) {
    BoardBench bench(state, state.range(0) != 0);
    RunMatches(bench);
}
BENCHMARK(BM_BoardFrameMatch)->ArgName("software")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The match drawn by the software renderer into a window-sized surface: the screen at 0.76, 547 x 972 pixels.
void BM_BoardFrameMatchWindowScale76(benchmark::State& state) {
    BoardBench bench(state, true, 547, 972);
    RunMatches(bench);
}
BENCHMARK(BM_BoardFrameMatchWindowScale76)->Unit(benchmark::kMillisecond);

// The board after its entry with nothing tapped: the frames are built and compared, and nothing is drawn.
void BM_BoardFrameAtRest(benchmark::State& state) {
    BoardBench bench(state, state.range(0) != 0);
    if (!bench.ready) {
        return;
    }
    bench.DealAndStart();
    bench.Run([] {});
}
BENCHMARK(BM_BoardFrameAtRest)->ArgName("software")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
