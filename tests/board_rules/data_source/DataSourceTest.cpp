/*
 * Checks the classes that connect the board rules to the game: level records from the data, random
 * numbers from the engine and lines for the game's log. Lookups run against a small hand-built
 * data tree, while one test writes a data file and lets RiZadezad build levels from it. A record
 * source uses the loaded data by default, or asks a given function for the root. The engine's
 * random state and seeder are shared, so a test that needs a known sequence sets them first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board_rules/RiZadezad.h"
#include "board_rules/data_source/AppConfigBoardLog.h"
#include "board_rules/data_source/DataLevelRecordSource.h"
#include "board_rules/data_source/EngineBoardRandom.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"
#include "tests/data/DataFixture.h"
#include "tests/support/RecordingMahjongListener.h"

using datatest::DataTest;
using engine::LogLevel;

namespace {

// Fills in the tile list alone; what the level holds otherwise stays at its defaults.
std::unique_ptr<Data::Level> MakeLevel(std::string firstTile) {
    auto level = std::make_unique<Data::Level>();
    level->tiles = std::vector<std::string>{std::move(firstTile)};
    return level;
}

// Two packs of two and one level, and one daily pack of one level; each level's tile string names it.
std::unique_ptr<Data::Root> MakeRoot() {
    auto root = std::make_unique<Data::Root>();
    // The lists are optional, so each must be created with emplace before anything can be pushed
    // into it.
    root->packages.emplace();
    // The names carry pack and level: pack 1 level 0 becomes "1100000000", pack 0 level 1
    // "1000100000". A lookup that mixes up the two numbers returns the wrong string.
    for (int pack = 0; pack < 2; ++pack) {
        auto package = std::make_unique<Data::Package>();
        package->levels.emplace();
        for (int level = 0; level < 2 - pack; ++level) {
            package->levels->push_back(MakeLevel("1" + std::to_string(pack) + "00" + std::to_string(level) + "00000"));
        }
        root->packages->push_back(std::move(package));
    }
    root->dailyPacks.emplace();
    auto daily = std::make_unique<Data::DailyPack>();
    daily->levels.emplace();
    daily->levels->push_back(MakeLevel("20000000"));
    root->dailyPacks->push_back(std::move(daily));
    return root;
}

class DataSourceTest : public DataTest {};

} // namespace

TEST_F(DataSourceTest, LooksUpPackAndDailyLevels) {
    const std::unique_ptr<Data::Root> root = MakeRoot();
    // The function captures root by reference, so root has to outlive the source.
    const DataLevelRecordSource source([&root]() -> const Data::Root* { return root.get(); });
    struct Case {
        int pack, level;
        bool isDaily;
        const char* tile; // nullptr: no record
    };
    // Besides indexes past the end and below zero, some cases exist only on the other side: level
    // 1 is in pack 0 but not in pack 1, nor in the daily pack 0.
    const Case cases[] = {
        {0, 0, false, "1000000000"}, {0, 1, false, "1000100000"}, {1, 0, false, "1100000000"}, {1, 1, false, nullptr},
        {2, 0, false, nullptr},      {-1, 0, false, nullptr},     {0, -1, false, nullptr},     {0, 0, true, "20000000"},
        {0, 1, true, nullptr},       {1, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<LevelRecord> record = source.GetLevelRecord(c.pack, c.level, c.isDaily);
        // Stops the test on a mismatch, because the string built below needs a non-null tile
        // whenever there is a record.
        ASSERT_EQ(record.has_value(), c.tile != nullptr) << c.pack << "/" << c.level << " daily " << c.isDaily;
        if (record) {
            EXPECT_EQ(record->tiles, std::vector<std::string>{c.tile});
        }
    }
    const DataLevelRecordSource noData([]() -> const Data::Root* { return nullptr; });
    EXPECT_FALSE(noData.GetLevelRecord(0, 0, false).has_value());
}

TEST_F(DataSourceTest, AbsentListsStayAbsentAndEmptyOnesEmpty) {
    Data::Level level;
    level.author = "Ona";
    level.tiles = std::vector<std::string>{"1200040600"};
    level.missionTypes = std::vector<int32_t>{};
    level.spTileSet = std::vector<bool>{false};
    level.tileSet = std::vector<int32_t>{4, 5};
    LevelRecord record = DataLevelRecordSource::ToRecord(level);
    EXPECT_EQ(record.author, "Ona");
    EXPECT_EQ(record.tiles, std::vector<std::string>{"1200040600"});
    ASSERT_TRUE(record.missionTypes.has_value());
    EXPECT_TRUE(record.missionTypes->empty());
    EXPECT_FALSE(record.starScores.has_value());
    EXPECT_EQ(record.tileSet, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(record.spTileSet, std::vector<bool>{false});
    // missionAmounts was never set on the level. It is a plain list in the record, so absent turns
    // into empty, whereas missionTypes and starScores keep the difference.
    EXPECT_TRUE(record.missionAmounts.empty());

    // Swaps the two roles: missionTypes is now absent and starScores present, so both lists are
    // seen in both forms.
    level.missionTypes.reset();
    level.starScores = std::vector<int32_t>{1, 2, 3};
    record = DataLevelRecordSource::ToRecord(level);
    EXPECT_FALSE(record.missionTypes.has_value());
    EXPECT_EQ(record.starScores, (std::vector<int32_t>{1, 2, 3}));
}

// The game's own wiring: the loaded data file, the engine's random sources and the game's log.
TEST_F(DataSourceTest, TheRulesPlayALevelOfTheLoadedDataFile) {
    // Has to be written before the source is first asked for a level, since the source here reads
    // the loaded data.
    WriteAsset("Data.Root.bin", datatest::SmallRoot("a", 2).Bytes());
    const DataLevelRecordSource source;
    EngineBoardRandom random;
    AppConfigBoardLog log;
    RecordingMahjongListener listener;
    const RiZadezad rules(0, 1, &listener, false, source, BoardServices{random, log});
    ASSERT_EQ(rules.Tiles().size(), 1u);
    EXPECT_EQ(rules.Tiles()[0]->ImageIndex(), 1);
    EXPECT_EQ(rules.Tiles()[0]->Ground(), Point(4, 6));
    // The only tile has nothing above or beside it and is free at once. Its state is reported
    // before Setup, and both arrive while the rules are being constructed.
    EXPECT_EQ(listener.Texts(), (std::vector<std::string>{"State 4,6,0 true", "Setup"}));

    const RiZadezad daily(0, 0, nullptr, true, source, BoardServices{random, log});
    ASSERT_EQ(daily.Tiles().size(), 1u);
    EXPECT_EQ(daily.Tiles()[0]->Ground(), Point(4, 6));

    // A missing level does not make construction fail: the board stays empty and the log gets an
    // error.
    const RiZadezad missing(0, 7, nullptr, false, source, BoardServices{random, log});
    EXPECT_TRUE(missing.Tiles().empty());
    EXPECT_TRUE(Logged(LogLevel::Error, "TavenorError\uFF1ALevel :: no level 7 in pack 0; the level is empty."));
}

TEST_F(DataSourceTest, RandomSourcesAreTheEngines) {
    EngineBoardRandom random;
    // Setting the same state twice must give the same eight numbers. That holds only if
    // EngineBoardRandom draws from the engine's shared generator and keeps no sequence of its own.
    engine::Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(random.Range(0, 1000));
    }
    engine::Random::InitState(42);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(random.Range(0, 1000), first[static_cast<size_t>(i)]);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);

    // With a fixed seed, two sources created one after the other give the same sequence, so the
    // keys can be compared with those of a source made directly by the engine.
    engine::SystemRandom::SetSeeder([] { return 7u; });
    const auto keys = random.NewSortKeySource();
    const auto expected = engine::SystemRandom::Create();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(keys->Next(), expected->Next());
    }
    // Removes the fixed seeder so that it does not outlast this test. The checks above use EXPECT,
    // so a failed one still gets here.
    engine::SystemRandom::SetSeeder(nullptr);
}

TEST_F(DataSourceTest, LogLinesGoThroughTheGamesLog) {
    AppConfigBoardLog log;
    log.Info("Exception Detected : Reset Generator");
    log.Error("Level.GetTileFromData :: x or y or layerIndex is -1.");
    // The log puts a prefix for the level before the text, ending in a full-width colon that is
    // written here as an escape.
    EXPECT_TRUE(Logged(LogLevel::Info, "TavenorNor\uFF1AException Detected : Reset Generator"));
    EXPECT_TRUE(Logged(LogLevel::Error, "TavenorError\uFF1ALevel.GetTileFromData :: x or y or layerIndex is -1."));
}
