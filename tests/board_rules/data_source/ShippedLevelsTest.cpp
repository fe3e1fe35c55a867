// Every shipped level, read from the built data file and dealt as the game deals it, played to its end without a
// screen. The guided player must win every level for every pinned seed, in one test case per pack and per daily
// pack so that the sweep runs in parallel; the greedy player's ends are counted and printed as a table, to show how
// hard the content plays.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board_rules/BoardRandom.h"
#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/schema/DataContainer.h"
#include "data/schema/List.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/BoardFixtures.h"
#include "tests/support/TestPlayer.h"

namespace {

using GameState = RiZadezad::GameState;

struct Shard {
    bool isDaily = false;
    int pack = 0;
    // The levels the content ships in it: 60 per pack, one per day of the month for a daily pack.
    int levels = 0;
};

std::string ShardLabel(const Shard& shard) {
    return (shard.isDaily ? "Daily" : "Pack") + std::to_string(shard.pack);
}

void PrintTo(const Shard& shard, std::ostream* out) {
    *out << ShardLabel(shard);
}

std::string ShardName(const testing::TestParamInfo<Shard>& info) {
    return ShardLabel(info.param);
}

std::vector<Shard> AllShards() {
    std::vector<Shard> shards;
    for (int pack = 0; pack < 10; ++pack) {
        shards.push_back({false, pack, 60});
    }
    // From August on.
    const int days[] = {31, 30, 31, 30, 31, 31, 28, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
        shards.push_back({true, month, days[month]});
    }
    return shards;
}

constexpr std::array<uint64_t, 3> kGuidedSeeds{101, 202, 303};
constexpr std::array<uint64_t, 3> kGreedySeeds{1, 2, 3};
// Positions the solver may visit for one clearing order.
constexpr size_t kNodeBudget = 200000;

class ShippedData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
    }
    static void TearDownTestSuite() {
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::StoragePaths::Reset();
    }

    // The number of levels of the shard's pack; 0 when the data has no such pack.
    static int LevelCount(const Shard& shard) {
        const Data::Root* root = DataContainer::Data();
        if (root == nullptr) {
            return 0;
        }
        if (shard.isDaily) {
            const auto& packs = Data::Items(root->dailyPacks);
            return shard.pack < static_cast<int>(packs.size())
                       ? static_cast<int>(Data::Items(packs[static_cast<size_t>(shard.pack)]->levels).size())
                       : 0;
        }
        const auto& packs = Data::Items(root->packages);
        return shard.pack < static_cast<int>(packs.size())
                   ? static_cast<int>(Data::Items(packs[static_cast<size_t>(shard.pack)]->levels).size())
                   : 0;
    }

    struct Game {
        TestPlayer::Outcome outcome;
        std::vector<std::string> errors;
        // The state of the last OnGameOver report; READY when none came.
        GameState lastGameOver = GameState::READY;
    };

    static Game PlayLevel(const Shard& shard, int level, uint64_t seed, TestPlayer::Strategy strategy) {
        BoardRandom random(seed);
        RecordingBoardLog log;
        const DataLevelRecordSource records;
        TestPlayer player(strategy, kNodeBudget);
        Game game;
        game.outcome = player.Play([&](IMahjongInterface* listener) {
            return std::make_unique<RiZadezad>(shard.pack, level, listener, shard.isDaily, records,
                                               BoardServices{random, log});
        });
        game.errors = log.errors;
        for (const RecordingMahjongListener::Event& event : player.Listener().events) {
            if (event.kind == RecordingMahjongListener::Kind::GAME_OVER) {
                game.lastGameOver = event.state;
            }
        }
        return game;
    }

    static std::string Name(const Shard& shard, int level, uint64_t seed) {
        return std::string(shard.isDaily ? "daily pack " : "pack ") + std::to_string(shard.pack) + " level " +
               std::to_string(level) + " seed " + std::to_string(seed);
    }
};

class ShippedLevels : public ShippedData, public testing::WithParamInterface<Shard> {};

TEST_P(ShippedLevels, GuidedPlayerWinsEveryLevel) {
    const Shard shard = GetParam();
    const int levels = LevelCount(shard);
    ASSERT_EQ(levels, shard.levels) << ShardLabel(shard) << " in the data file in " << BT_ASSETS_DIR;
    for (int level = 0; level < levels; ++level) {
        for (uint64_t seed : kGuidedSeeds) {
            const Game game = PlayLevel(shard, level, seed, TestPlayer::Strategy::GUIDED);
            EXPECT_TRUE(game.errors.empty()) << Name(shard, level, seed) << ": " << game.errors.front();
            EXPECT_EQ(game.outcome.state, GameState::WIN)
                << Name(shard, level, seed) << ": ended " << ToString(game.outcome.state) << " after "
                << game.outcome.matches << " matches; " << game.outcome.problem;
            EXPECT_EQ(game.outcome.continues, 0) << Name(shard, level, seed);
            EXPECT_EQ(game.lastGameOver, GameState::WIN) << Name(shard, level, seed);
        }
    }
}

// How the ends of one group of greedy games are spread.
struct Tally {
    int games = 0;
    std::array<int, 8> firstEnds{};
    std::array<int, 8> finalEnds{};
    int continues = 0;

    void Add(const TestPlayer::Outcome& outcome) {
        ++games;
        ++firstEnds[static_cast<size_t>(outcome.firstEnd)];
        ++finalEnds[static_cast<size_t>(outcome.state)];
        continues += outcome.continues;
    }

    std::string Row(const std::string& label) const {
        std::ostringstream row;
        row << std::left << std::setw(10) << label << std::right << std::setw(6) << games << " |" << std::setw(6) << "";
        for (GameState state : {GameState::WIN, GameState::STUCK, GameState::LOSE, GameState::FAIL}) {
            row << std::setw(6) << firstEnds[static_cast<size_t>(state)];
        }
        row << " |" << std::setw(6) << "";
        for (GameState state : {GameState::WIN, GameState::STUCK, GameState::LOSE, GameState::FAIL}) {
            row << std::setw(6) << finalEnds[static_cast<size_t>(state)];
        }
        row << " |" << std::setw(10) << continues;
        return row.str();
    }
};

// Not a measure of the rules but of the content: how the levels end for a player who takes the hinted pair every
// time and continues after each LOSE, printed per pack and per seed. Every game must still reach an end the play
// scene knows, with the matching OnGameOver last.
TEST_F(ShippedData, GreedyPlayerOutcomeTable) {
    std::vector<Shard> shards = AllShards();
    std::vector<Tally> byShard(shards.size());
    std::vector<Tally> bySeed(kGreedySeeds.size());
    Tally all;
    for (size_t s = 0; s < shards.size(); ++s) {
        const int levels = LevelCount(shards[s]);
        ASSERT_EQ(levels, shards[s].levels) << ShardLabel(shards[s]) << " in the data file in " << BT_ASSETS_DIR;
        for (int level = 0; level < levels; ++level) {
            for (size_t k = 0; k < kGreedySeeds.size(); ++k) {
                const uint64_t seed = kGreedySeeds[k];
                const Game game = PlayLevel(shards[s], level, seed, TestPlayer::Strategy::GREEDY);
                const TestPlayer::Outcome& outcome = game.outcome;
                EXPECT_TRUE(outcome.problem.empty()) << Name(shards[s], level, seed) << ": " << outcome.problem;
                EXPECT_TRUE(outcome.state == GameState::WIN || outcome.state == GameState::STUCK ||
                            outcome.state == GameState::FAIL)
                    << Name(shards[s], level, seed) << ": ended " << ToString(outcome.state);
                EXPECT_EQ(game.lastGameOver, outcome.state) << Name(shards[s], level, seed);
                byShard[s].Add(outcome);
                bySeed[k].Add(outcome);
                all.Add(outcome);
            }
        }
    }
    std::ostringstream table;
    table << "Greedy player over every shipped level: the first end (before any continue) and the final end (after\n"
             "the continues), and the continues taken.\n"
          << std::left << std::setw(10) << "" << std::right << std::setw(6) << "games"
          << " |";
    for (int group = 0; group < 2; ++group) {
        table << std::setw(6) << (group == 0 ? "first" : "final");
        for (const char* name : {"WIN", "STUCK", "LOSE", "FAIL"}) {
            table << std::setw(6) << name;
        }
        table << " |";
    }
    table << std::setw(10) << "continues" << '\n';
    for (size_t s = 0; s < shards.size(); ++s) {
        table << byShard[s].Row(ShardLabel(shards[s])) << '\n';
    }
    for (size_t k = 0; k < kGreedySeeds.size(); ++k) {
        table << bySeed[k].Row("seed " + std::to_string(kGreedySeeds[k])) << '\n';
    }
    table << all.Row("all") << '\n';
    std::cout << table.str();
    RecordProperty("greedy_games", all.games);
    RecordProperty("greedy_first_WIN", all.firstEnds[static_cast<size_t>(GameState::WIN)]);
    RecordProperty("greedy_final_WIN", all.finalEnds[static_cast<size_t>(GameState::WIN)]);
    RecordProperty("greedy_continues", all.continues);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevels, testing::ValuesIn(AllShards()), ShardName);

} // namespace
