// Start-up costs of the game data: decoding the shipped data file, and writing and reading every saved record.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/schema/DataBuilder.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"

namespace {

// A file that cannot be opened yields an empty vector rather than an error, which is what the
// benchmarks' tests of bytes.empty() rely on.
std::vector<std::uint8_t> ShippedFile() {
    std::ifstream in(std::string(BT_ASSETS_DIR) + "/Data.Root.MASTER.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads every record of the tree (fresh or stored), as the screens do over a session.
int TouchAllRecords(Data::Root& root) {
    // The sum is a checksum of the fields read, not a count of records: two levels, one opened and
    // one not, add 2 + 1 = 3. Returning it gives the reads a result that depends on them.
    int touched = 0;
    const auto levels = [&](const Data::HolderList<Data::Level>& list) {
        for (const auto& level : Data::Items(list))
            touched += level->record().isOpened ? 2 : 1;
    };
    for (const auto& pack : Data::Items(root.packages)) {
        touched += pack->record().isLocked ? 1 : 0;
        levels(pack->levels);
    }
    for (const auto& daily : Data::Items(root.dailyPacks)) {
        touched += daily->record().isCompleted ? 1 : 0;
        levels(daily->levels);
    }
    for (const auto& item : Data::Items(root.characterItems))
        touched += item->record().isCollected ? 1 : 0;
    touched += root.character->record().headAcc + (root.gameData->record().isRated ? 1 : 0);
    return touched;
}

class DataFixture : public benchmark::Fixture {
public:
    // The library calls this before each run of a benchmark, including its trial runs, so each run
    // starts from a reset preference store and its own copy of the file.
    void SetUp(const benchmark::State&) override {
        engine::Log::SetEchoToStderr(false);
        bytes = ShippedFile();
        engine::PreferenceStore::ResetInstance();
        JsonFileSystem::SetFileSystem(std::make_shared<ResourceFileSystem>());
    }
    void TearDown(const benchmark::State&) override {
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::PreferenceStore::ResetInstance();
    }
    std::vector<std::uint8_t> bytes;
};

BENCHMARK_F(DataFixture, DecodeShippedDataFile)(benchmark::State& state) {
    if (bytes.empty()) {
        state.SkipWithError("the shipped data file is missing");
        return;
    }
    for (auto _ : state) {
        auto root = DataBuilder::DecodeRoot(bytes);
        benchmark::DoNotOptimize(root.get());
        // Releasing the tree and emptying the pool are inside the timed loop, so the result covers
        // decoding plus clean-up.
        root.reset();
        ContextPool::Reset();
    }
    // Throughput is measured in file bytes: 10 iterations over a 1,000-byte file count as 10,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_F(DataFixture, SaveAllRecords)(benchmark::State& state) {
    auto root = DataBuilder::DecodeRoot(bytes);
    // TouchAllRecords dereferences gameData and character without a test, so both must exist
    // before it runs.
    if (!root || !root->gameData || !root->character) {
        state.SkipWithError("the shipped data file is missing or incomplete");
        return;
    }
    // Runs ahead of the loop, so the first access to the records is not part of the timed saves.
    TouchAllRecords(*root);
    for (auto _ : state)
        ContextPool::SaveAll();
    state.counters["records"] = static_cast<double>(ContextPool::Count());
}

BENCHMARK_F(DataFixture, ReadAllStoredRecords)(benchmark::State& state) {
    if (bytes.empty()) {
        state.SkipWithError("the shipped data file is missing");
        return;
    }
    {
        auto first = DataBuilder::DecodeRoot(bytes);
        TouchAllRecords(*first);
        ContextPool::SaveAll(); // every record now has a stored text
    }
    // The block above has already destroyed the first tree; this drops the pool's contents too,
    // while the preference store keeps the saved texts for the loop to read.
    ContextPool::Reset();
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass reads through a newly decoded tree, with the decoding kept off the clock.
        auto root = DataBuilder::DecodeRoot(bytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(TouchAllRecords(*root));
        state.PauseTiming();
        root.reset();
        // Only the tree and the pool are cleared between passes; resetting the preference store
        // here would leave the next pass without stored records.
        ContextPool::Reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_MAIN();
