// The rules engine on a 144-tile level: a whole game played out by the greedy player (set-up and deal, every
// hint and match with the state decision after it), the set-up alone, the pair searches on a full board, and the
// shuffle of a full board. Each single operation has to fit far inside one frame at 60 fps (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "board_rules/BoardRandom.h"
#include "board_rules/IMahjongInterface.h"
#include "board_rules/RiZadezad.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/LevelRecordTable.h"
#include "tests/support/TestPlayer.h"

namespace {

// A listener that keeps nothing, so that a repeated operation measures the rules alone.
class SilentListener : public IMahjongInterface {
public:
    void OnSetup(RiZadezad&) override {}
    void OnMatchTile(TilePos, TilePos, Tile::TileType) override {}
    void OnChangeTileState(TilePos, bool) override {}
    void OnUpdateBabyBirdMission(TilePos) override {}
    void OnUseHint(TilePos, TilePos) override {}
    void OnUpdateScore(int) override {}
    void OnShuffle(TilePos, int) override {}
    void OnGameOver(RiZadezad::GameState) override {}
};

// The 144 placeholders of the turtle layout as the tile strings of pack 0, level 0.
const LevelRecordTable& TurtleLevel() {
    static const LevelRecordTable table = [] {
        LevelRecord record;
        for (const TileSpec& entry : BoardFixtures::Turtle()) {
            char text[11];
            std::snprintf(text, sizeof text, "%02d00%02d%02d%02d", entry.face, entry.x, entry.y, entry.layer);
            record.tiles.emplace_back(text);
        }
        LevelRecordTable built;
        built.Add(0, 0, false, std::move(record));
        return built;
    }();
    return table;
}

struct Services {
    explicit Services(uint64_t seed) : random(seed) {}
    BoardRandom random;
    RecordingBoardLog log;
};

std::unique_ptr<RiZadezad> NewGame(Services& services, IMahjongInterface* listener) {
    return std::make_unique<RiZadezad>(0, 0, listener, false, TurtleLevel(),
                                       BoardServices{services.random, services.log});
}

void BM_GreedyLevel144(benchmark::State& state) {
    uint64_t seed = 0;
    int64_t matches = 0;
    int64_t wins = 0;
    for (auto _ : state) {
        Services services(++seed);
        TestPlayer player(TestPlayer::Strategy::GREEDY);
        const TestPlayer::Outcome outcome =
            player.Play([&services](IMahjongInterface* listener) { return NewGame(services, listener); });
        matches += outcome.matches;
        wins += outcome.state == RiZadezad::GameState::WIN ? 1 : 0;
    }
    state.counters["matches"] = benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kAvgIterations);
    state.counters["wins"] = benchmark::Counter(static_cast<double>(wins), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GreedyLevel144)->Unit(benchmark::kMillisecond);

// Building the level (with its deal) and setting the board up.
void BM_SetupGame144(benchmark::State& state) {
    uint64_t seed = 0;
    SilentListener listener;
    for (auto _ : state) {
        Services services(++seed);
        std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
        benchmark::DoNotOptimize(rules.get());
    }
}
BENCHMARK(BM_SetupGame144)->Unit(benchmark::kMicrosecond);

// One match on a full board: the removal, the re-evaluation of every tile and the state decision.
void BM_Match144(benchmark::State& state) {
    uint64_t seed = 0;
    SilentListener listener;
    for (auto _ : state) {
        state.PauseTiming();
        Services services(++seed);
        std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
        const auto pair = rules->GetMatchablePair();
        state.ResumeTiming();
        if (pair) {
            benchmark::DoNotOptimize(rules->Match(pair->first, pair->second));
        }
        state.PauseTiming();
        rules.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Match144)->Unit(benchmark::kMicrosecond);

void BM_Hint144(benchmark::State& state) {
    Services services(7);
    SilentListener listener;
    std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->Hint());
    }
}
BENCHMARK(BM_Hint144)->Unit(benchmark::kMicrosecond);

void BM_GetMatchablePair144(benchmark::State& state) {
    Services services(7);
    SilentListener listener;
    std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->GetMatchablePair());
    }
}
BENCHMARK(BM_GetMatchablePair144)->Unit(benchmark::kMicrosecond);

void BM_GetMatchablePairCount144(benchmark::State& state) {
    Services services(7);
    SilentListener listener;
    std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rules->GetMatchablePairCount());
    }
}
BENCHMARK(BM_GetMatchablePairCount144)->Unit(benchmark::kMicrosecond);

// Every shuffle deals the same full board anew.
void BM_Shuffle144(benchmark::State& state) {
    Services services(7);
    SilentListener listener;
    std::unique_ptr<RiZadezad> rules = NewGame(services, &listener);
    for (auto _ : state) {
        rules->Shuffle();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Shuffle144)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
