// The prize boxes of a clear on a store on disk, as in the game: a doubled pack box (4 coins and 3 pieces of a
// collectable, doubled) and two daily boxes (5 and 2 coins). Each opening draws, pays and gives its box in one commit
// (BM_OpeningOfThreeBoxes: 3 commits); the frame in which the gather's 21 pieces arrive only counts the coins up on the
// displays and writes nothing (BM_GatherFrameOf21Pieces).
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

// The shipped data, a wallet and three boxes from their template on a store in a folder of its own.
class Boxes {
public:
    explicit Boxes(benchmark::State& state) {
        engine::Log::SetEchoToStderr(false);
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::PreferenceStore::Instance().OpenInFolder(folder.string());
        DataContainer::SetPostfix("MASTER");
        Data::Root* root = DataContainer::Data();
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        wallet->Load();
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        RegisterPrizeBoxTemplates();

        pack = root->packages->front().get();
        Data::Level* packLevel = pack->levels->front().get();
        Data::Level* dailyLevel = root->dailyPacks->front()->levels->front().get();
        packLevel->record().clearCount = 1;
        dailyLevel->record().clearCount = 1;
        // Doubled 4 coins and 3 pieces of a collectable, then 5 and 2 coins from two daily boxes.
        const int id = pack->collections->front().collection->front();
        boxes = {{{nullptr, pack, packLevel, true, SeedFor(pack, packLevel, false, {{99, 4}, {10 + id, 3}})},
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
        ready = true;
    }
    ~Boxes() {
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
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    // Each box set up afresh and opened on its seed's draw.
    void Open() {
        for (Box& b : boxes) {
            RandomPrizePicker::ResetStatics();
            engine::SystemRandom::SetSeeder([seed = b.seed] { return seed; });
            if (b.pack != nullptr)
                b.box->Init(b.pack, b.level);
            else
                b.box->Init(b.level);
            b.box->SetIsDouble(b.doubled);
            b.box->OpenPrizeBox();
        }
    }
    // The spill, then the gather up to the frame before the first piece lands: every flight takes 0.8 to 0.9 s
    // after a delay of up to 0.1 s, so none has landed after 0.75 s.
    void FlyToJustBeforeTheLanding() {
        engine::Engine::Advance(0.2);
        for (Box& b : boxes)
            b.box->PrizeItemsToTop({0.0f, 5.0f, 0.0f});
        for (int i = 0; i < 3; ++i)
            engine::Engine::Advance(0.25);
    }
    void Release() {
        for (Box& b : boxes)
            b.box->Release();
        engine::Engine::Step(1); // the pool takes the pieces back
    }

    bool ready = false;
    Data::Package* pack = nullptr;

private:
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bramble-tide-bench-economy";
    std::unique_ptr<Kelpwise::WalletInstance> wallet;
    std::array<Box, 3> boxes{};
};

void BM_OpeningOfThreeBoxes(benchmark::State& state) {
    Boxes boxes(state);
    if (!boxes.ready)
        return;
    int commits = 0;
    engine::PreferenceStore::Instance().SetAfterCommitHook([&commits] { ++commits; });
    for (auto _ : state) {
        const int coins = VoCoinManager::Amount();
        const int collected = Collected(boxes.pack);
        commits = 0;
        boxes.Open();
        state.PauseTiming();
        if (commits != 3 || VoCoinManager::Amount() - coins != 15 || Collected(boxes.pack) - collected != 6) {
            state.SkipWithError("the openings did not give 15 coins and 6 collectables in 3 commits");
            break;
        }
        boxes.Release();
        state.ResumeTiming();
    }
    engine::PreferenceStore::Instance().SetAfterCommitHook(nullptr);
    state.counters["commits"] = 3;
}
BENCHMARK(BM_OpeningOfThreeBoxes)->Unit(benchmark::kMillisecond);

void BM_GatherFrameOf21Pieces(benchmark::State& state) {
    Boxes boxes(state);
    if (!boxes.ready)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        boxes.Open();
        boxes.FlyToJustBeforeTheLanding();
        const int shown = VoCoinManager::DisplayedAmount();
        state.ResumeTiming();
        engine::Engine::Advance(0.3);
        state.PauseTiming();
        if (VoCoinManager::DisplayedAmount() - shown != 15 || engine::PreferenceStore::Instance().HasUnsavedChanges()) {
            state.SkipWithError("the frame did not land 15 coins on the displays without a write");
            break;
        }
        boxes.Release();
        state.ResumeTiming();
    }
    state.counters["pieces"] = 21;
}
// The frame itself is short and each iteration sets three boxes up again: a fixed count keeps the run brief.
BENCHMARK(BM_GatherFrameOf21Pieces)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
