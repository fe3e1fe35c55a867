// The pool and the sound front in steady play: a board's worth of tile views handed out and given back every
// frame, and the constantly played effects. Neither should make new scene objects once warmed up.
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/KWSound.h"
#include "foundation/VoKWPool.h"
#include "foundation/VoKWSoundHelper.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Fresh engine, pool and front over the build's settings assets and clips.
void ResetAll() {
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    VoKWPool::ResetInstance();
    VoKWSoundHelper::Reset();
    engine::Engine::Reset();
    engine::Audio::Reset();
}

// 144 tile views out and back, then the frame whose recycling pass frees them.
void BM_PoolBoardCycle(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    ResetAll();
    engine::Templates::Register("Pool/tileui", [] {
        engine::GameObject* root = engine::GameObject::Create("tileui");
        root->AddComponent<KWRecycler>();
        return root;
    });
    std::vector<engine::GameObject*> items(144);
    for (auto _ : state) {
        for (auto& item : items) {
            item = VoKWPool::GetItem("TileUI");
        }
        for (engine::GameObject* item : items) {
            VoKWPool::Abandon(item);
        }
        engine::Engine::Step(1);
    }
    state.counters["instances"] = static_cast<double>(VoKWPool::Instance().pools["tileui"].size());
    ResetAll();
}
BENCHMARK(BM_PoolBoardCycle);

// The tap sound of every tile selection, with the clips of the build's assets.
void BM_PlayEffect(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    ResetAll();
    for (auto _ : state) {
        VoKWSoundHelper::Play("tile_select");
        VoKWSoundHelper::Play("button_common");
        engine::Engine::Advance(0.5); // both have ended
    }
    state.counters["sources"] =
        static_cast<double>(KWSound::Instance().FindClipInfoByName("tile_select")->sourceCount());
    ResetAll();
}
BENCHMARK(BM_PlayEffect);

} // namespace

BENCHMARK_MAIN();
