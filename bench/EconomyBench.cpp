// The frame in which a gather's prize pieces arrive: 15 coin and 6 collectable pieces land together, each granted on
// arrival, so the frame makes 21 saves of the preference store (a file on disk, as in the game).
#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "data/schema/DataContainer.h"
#include "economy/PrizeBox.h"
#include "economy/PrizeBoxLayout.h"
#include "economy/RandomPrizePicker.h"
#include "economy/VoCoinManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "foundation/VoKWPool.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

using Prizes = RandomPrizePicker::Prizes;

struct Box {
    PrizeBox* box = nullptr;
    Data::Package* pack = nullptr;
    Data::Level* level = nullptr;
    bool doubled = false;
    std::uint64_t seed = 0;
};

// A seed whose draw for the level is `wanted`; 0 when none is found.
std::uint64_t SeedFor(Data::Package* pack, Data::Level* level, bool daily, const Prizes& wanted) {
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        RandomPrizePicker::ResetStatics();
        engine::SystemRandom::SetSeeder([seed] { return seed; });
        if (RandomPrizePicker::PickPrizes(pack, level, daily) == wanted)
            return seed;
    }
    return 0;
}

int Collected(Data::Package* pack) {
    int total = 0;
    for (int count : pack->record().collectCount)
        total += count;
    return total;
}

void BM_GatherFrameOf21Pieces(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bramble-tide-bench-economy";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::PreferenceStore::Instance().OpenInFolder(folder.string());
    DataContainer::SetPostfix("MASTER");
    Data::Root* root = DataContainer::Data();
    auto wallet = std::make_unique<Kelpwise::WalletInstance>();
    wallet->Load();
    engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
    RegisterPrizeBoxTemplates();

    Data::Package* pack = root->packages->front().get();
    Data::Level* packLevel = pack->levels->front().get();
    Data::Level* dailyLevel = root->dailyPacks->front()->levels->front().get();
    packLevel->record().clearCount = 1;
    dailyLevel->record().clearCount = 1;
    // Doubled 4 coins and 3 pieces of a collectable, then 5 and 2 coins from two daily boxes.
    const int id = pack->collections->front().collection->front();
    std::array<Box, 3> boxes{
        {{nullptr, pack, packLevel, true, SeedFor(pack, packLevel, false, {{99, 4}, {10 + id, 3}})},
         {nullptr, nullptr, dailyLevel, false, SeedFor(nullptr, dailyLevel, true, {{99, 5}})},
         {nullptr, nullptr, dailyLevel, false, SeedFor(nullptr, dailyLevel, true, {{99, 2}})}}};
    for (Box& b : boxes) {
        if (b.seed == 0) {
            state.SkipWithError("no seed draws the wanted prizes");
            return;
        }
        engine::GameObject* object = engine::Templates::Instantiate(PrizeBox::kTemplateName);
        object->SetActive(true);
        b.box = object->GetComponent<PrizeBox>();
    }
    engine::Engine::Step(1);

    for (auto _ : state) {
        state.PauseTiming();
        for (Box& b : boxes) {
            RandomPrizePicker::ResetStatics();
            engine::SystemRandom::SetSeeder([seed = b.seed] { return seed; });
            if (b.pack != nullptr)
                b.box->Init(b.pack, b.level);
            else
                b.box->Init(b.level);
            b.box->SetIsDouble(b.doubled);
            b.box->OpenPrizeBox();
            engine::Engine::Advance(0.2); // the draw and the spill
        }
        for (Box& b : boxes)
            b.box->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
        // Every flight takes 0.8 to 0.9 s after a delay of up to 0.1 s: none has landed after 0.75 s.
        for (int i = 0; i < 3; ++i)
            engine::Engine::Advance(0.25);
        const int coins = VoCoinManager::Amount();
        const int collected = Collected(pack);
        state.ResumeTiming();
        engine::Engine::Advance(0.3);
        state.PauseTiming();
        if (VoCoinManager::Amount() - coins != 15 || Collected(pack) - collected != 6) {
            state.SkipWithError("the frame did not land 15 coin and 6 collectable pieces");
            break;
        }
        for (Box& b : boxes)
            b.box->Release();
        engine::Engine::Step(1); // the pool takes the pieces back
        state.ResumeTiming();
    }
    state.counters["pieces"] = 21;

    wallet.reset();
    Kelpwise::Wallet::ResetForTests();
    VoCoinManager::ResetInstance();
    VoCoinManager::ResetStatics();
    RandomPrizePicker::ResetStatics();
    VoKWPool::ResetInstance();
    DataContainer::Reset();
    engine::Engine::Reset();
    engine::PreferenceStore::ResetInstance();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GatherFrameOf21Pieces)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
