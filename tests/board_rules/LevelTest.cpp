/*
 * Builds levels from small hand-made records and checks what comes out: tiles read from their
 * strings, missions, star scores and author, and the faces dealt to placeholders, which are specs
 * with face 0. Apart from the unknown-level test, which constructs its Level directly, the tests
 * go through the fixture's Build, and parsing and dealing are done when it returns. A bad entry
 * doesn't stop construction but leaves a line in the fixture's recording log, so the tests compare
 * error counts as well as results. Where the deal is random, they loop over seeds and either
 * collect the outcomes or have BoardSolver prove the board clearable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_rules/BoardRandom.h"
#include "board_rules/Level.h"
#include "board_rules/solver/BoardSolver.h"
#include "tests/board_rules/RulesFixture.h"

using rulestest::PackString;
using rulestest::RecordOf;

namespace {

class LevelTest : public ::testing::Test {
protected:
    // Files the record under pack 2, level 3 in a fresh table, then constructs a Level that looks
    // up the same numbers and the same daily flag. A second call destroys the BoardRandom given to
    // the level before it, so work only with the newest level. The log is not cleared here: a test
    // that counts errors per case has to reset it first.
    std::unique_ptr<Level> Build(const LevelRecord& record, bool isDaily = false, uint64_t seed = 1) {
        table = LevelRecordTable();
        table.Add(2, 3, isDaily, record);
        random = std::make_unique<BoardRandom>(seed);
        return std::make_unique<Level>(2, 3, nullptr, isDaily, table, BoardServices{*random, log});
    }

    LevelRecordTable table;
    std::unique_ptr<BoardRandom> random;
    RecordingBoardLog log;
};

// Faces in the order of TileData(), so an index here is also the tile's index there.
std::vector<int> FacesOf(const Level& level) {
    std::vector<int> faces;
    for (const Tile* tile : level.TileData()) {
        faces.push_back(tile->ImageIndex());
    }
    return faces;
}

} // namespace

// Pack strings read as IIMMXXYYLL: "1201040602" is face 12, marker 01, x 4, y 6, layer 2. Daily
// strings drop the marker, so in "12010602" the 01 is x = 1. Marker 01 makes a memory tile, 02
// does not.
TEST_F(LevelTest, TileStringsOfBothWidths) {
    struct Case {
        const char* text;
        bool isDaily;
        int face, x, y, layer;
        bool memory;
    };
    const Case cases[] = {
        {"1201040602", false, 12, 4, 6, 2, true},
        {"1202040602", false, 12, 4, 6, 2, false},
        {"12010406021234", false, 12, 4, 6, 2, true}, // characters past the fields are ignored
        {"12040602", true, 12, 4, 6, 2, false},
        {"12010602", true, 12, 1, 6, 2, false}, // daily strings carry no memory marker
    };
    for (const Case& c : cases) {
        LevelRecord record;
        record.tiles = {c.text};
        const auto level = Build(record, c.isDaily);
        ASSERT_EQ(level->TileData().size(), 1u) << c.text;
        const Tile& tile = *level->TileData()[0];
        EXPECT_EQ(tile.ImageIndex(), c.face) << c.text;
        EXPECT_EQ(tile.Ground(), Point(c.x, c.y)) << c.text;
        EXPECT_EQ(tile.LayerIndex(), c.layer) << c.text;
        EXPECT_EQ(tile.IsMemorialTile(), c.memory) << c.text;
        EXPECT_EQ(level->IsDailyLevel(), c.isDaily);
        // The log is shared by all cases, so an error from an earlier one would also fail the
        // later ones.
        EXPECT_TRUE(log.errors.empty()) << c.text;
    }
}

TEST_F(LevelTest, UnreadableStringsAreSkippedAndMinusOneIsLoggedButKept) {
    struct Case {
        const char* text;
        bool isDaily;
        // Tiles expected from the string under test alone: 0 when it is skipped, 1 when it is kept
        // despite the error.
        size_t tilesKept;
        const char* error;
    };
    const Case cases[] = {
        {"12010406", false, 0, "cannot be read as IIMMXXYYLL"}, // short for a pack level
        {"120406", true, 0, "cannot be read as IIXXYYLL"},      // short for a daily level
        {"12x1040602", false, 0, "cannot be read"},             // not a number
        {"1 01040602", false, 0, "cannot be read"},             // a blank inside a field
        {"-101040602", false, 0, "cannot be read"},             // no face
        {"1200-10602", false, 1, "Level.GetTileFromData :: x or y or layerIndex is -1."},
        {"12000406-1", false, 1, "Level.GetTileFromData :: x or y or layerIndex is -1."},
    };
    for (const Case& c : cases) {
        log = RecordingBoardLog();
        LevelRecord record;
        // A readable second tile follows the bad string, proving that one bad entry doesn't end
        // the reading; it accounts for the + 1 in the count below.
        record.tiles = {c.text, c.isDaily ? "13101000" : "1300101000"};
        const auto level = Build(record, c.isDaily);
        EXPECT_EQ(level->TileData().size(), c.tilesKept + 1) << c.text;
        ASSERT_EQ(log.errors.size(), 1u) << c.text;
        EXPECT_NE(log.errors[0].find(c.error), std::string::npos) << log.errors[0];
    }
    // The log still holds the last case's single error. The loop looks for a part of the text,
    // this checks the whole line.
    EXPECT_EQ(log.errors[0], "Level.GetTileFromData :: x or y or layerIndex is -1.");
}

TEST_F(LevelTest, MissionsFromTheRecord) {
    struct Case {
        const char* name;
        // Absent and empty differ: without a list the level gets a default CLEAR mission, while an
        // empty list means no missions at all.
        std::optional<std::vector<int32_t>> types;
        // Matched to types by index. With types {0, 2} and amounts {10}, CLEAR gets 10, and type 2
        // has no amount, so it is dropped with one error.
        std::vector<int32_t> amounts;
        std::vector<std::pair<VoMission::MType, int>> expected;
        size_t errors;
    };
    // Six tiles: four normal, a gold pair is two more, and a bird block.
    const std::vector<TileSpec> specs = {{12, 0, 0, 0},  {12, 3, 0, 0},  {13, 6, 0, 0}, {13, 9, 0, 0},
                                         {99, 12, 0, 0}, {99, 15, 0, 0}, {98, 18, 0, 0}};
    const Case cases[] = {
        // The default CLEAR target counts only the tiles a CLEAR mission can count: no gold, no bird.
        {"absent", std::nullopt, {}, {{VoMission::MType::CLEAR, 4}}, 0},
        {"empty", std::vector<int32_t>{}, {}, {}, 0},
        {"given", std::vector<int32_t>{1, 2}, {60, 2}, {{VoMission::MType::TIME, 60}, {VoMission::MType::GOLD, 2}}, 0},
        {"type without amount", std::vector<int32_t>{0, 2}, {10}, {{VoMission::MType::CLEAR, 10}}, 1},
        {"unknown type", std::vector<int32_t>{7, 3}, {1, 1}, {{VoMission::MType::BABYBIRD, 1}}, 1},
    };
    for (const Case& c : cases) {
        log = RecordingBoardLog();
        const auto level = Build(RecordOf(specs, c.types, c.amounts));
        std::vector<std::pair<VoMission::MType, int>> missions;
        for (const auto& mission : level->Missions()) {
            missions.emplace_back(mission->Type(), mission->TargetAmount());
        }
        EXPECT_EQ(missions, c.expected) << c.name;
        EXPECT_EQ(log.errors.size(), c.errors) << c.name;
        // The total covers all seven specs, gold and bird included, unlike the default CLEAR
        // target of 4.
        EXPECT_EQ(level->TotalTileCount(), 7) << c.name;
    }
}

// The first record leaves out scores and author to show the defaults. Its layers are 3, 0 and 1,
// so the top layer is 3 although layer 2 is empty.
TEST_F(LevelTest, StarsAuthorAndTopLayer) {
    LevelRecord record = RecordOf({{12, 0, 0, 3}, {12, 0, 0, 0}, {13, 4, 0, 1}});
    auto level = Build(record);
    EXPECT_EQ(level->StarScores(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(level->author, "unknown");
    EXPECT_EQ(level->TopLayerIndex(), 3);
    EXPECT_EQ(level->PackNumber(), 2);
    EXPECT_EQ(level->LevelNumber(), 3);
    EXPECT_EQ(level->GetTilesWithLayerIndex(0), std::vector<Tile*>{level->TileData()[1]});
    EXPECT_TRUE(level->GetTilesWithLayerIndex(2).empty());

    record.starScores = std::vector<int32_t>{100, 200, 400};
    record.author = "Mira";
    level = Build(record);
    EXPECT_EQ(level->StarScores(), (std::vector<int32_t>{100, 200, 400}));
    EXPECT_EQ(level->author, "Mira");
}

TEST_F(LevelTest, AnUnknownLevelIsEmptyWithAnError) {
    // Build is not used, so the fixture's random is still null and its table has no records; the
    // test needs a source of its own.
    BoardRandom seeded(1);
    const Level level(5, 9, nullptr, true, table, BoardServices{seeded, log});
    EXPECT_TRUE(level.TileData().empty());
    EXPECT_TRUE(level.Missions().empty());
    EXPECT_EQ(level.StarScores(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(level.author, "unknown");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Level :: no level 9 in daily pack 5; the level is empty.");
}

// Designed faces go to the first placeholders in list order; only which face each takes is random. The
// rest is dealt by the generator, which is told every placeholder.
TEST_F(LevelTest, DesignedFacesTakeTheFirstPlaceholdersAsPartners) {
    std::set<std::vector<int>> firstTwo;
    for (uint64_t seed = 0; seed < 30; ++seed) {
        // Face 12 and face 30 designed on the upper layer, six placeholders in a free row below.
        const std::vector<TileSpec> specs = {{0, 0, 0, 0},  {0, 3, 0, 0},  {0, 6, 0, 0},  {0, 9, 0, 0},
                                             {0, 12, 0, 0}, {0, 15, 0, 0}, {12, 0, 4, 1}, {30, 6, 4, 1}};
        const auto level = Build(RecordOf(specs), false, seed);
        const std::vector<int> faces = FacesOf(*level);
        std::vector<int> head(faces.begin(), faces.begin() + 2);
        // Sorted because either order is right; the unsorted pair goes into firstTwo, which must
        // end up holding both (12, 30) and (30, 12).
        std::sort(head.begin(), head.end());
        ASSERT_EQ(head, (std::vector<int>{12, 30})) << "seed " << seed;
        firstTwo.insert({faces[0], faces[1]});
        EXPECT_EQ(std::count(faces.begin(), faces.end(), 0), 0);
        EXPECT_EQ(BoardSolver::Solve(level->TileData()).status, BoardSolver::Status::SOLVED) << "seed " << seed;
    }
    EXPECT_EQ(firstTwo.size(), 2u) << "either placeholder may take either designed face";
}

TEST_F(LevelTest, TileSetAndSpecialSwitches) {
    struct Case {
        // Index 0 switches flowers (faces 39 to 42), index 1 seasons (35 to 38). {false} therefore
        // bars flowers and leaves seasons allowed.
        std::vector<bool> spTileSet;
        bool flowers;
        bool seasons;
    };
    // A missing switch reads as allowed.
    const Case cases[] = {
        {{false, false}, false, false}, {{false, true}, false, true}, {{false}, false, true}, {{}, true, true}};
    std::vector<TileSpec> specs;
    for (int i = 0; i < 100; ++i) {
        // Five rows of twenty on one layer, 3 apart across and 6 down: i = 45 gives x = 15, y =
        // 12.
        specs.push_back({0, 3 * (i % 20), 2 * (i / 20) * 3, 0});
    }
    for (const Case& c : cases) {
        bool sawFlower = false;
        bool sawSeason = false;
        // The flags gather over all six seeds: an allowed kind has to turn up at least once, a
        // barred one must not appear in a single deal.
        for (uint64_t seed = 0; seed < 6; ++seed) {
            LevelRecord record = RecordOf(specs);
            record.tileSet = std::vector<int32_t>{1, 2, 3};
            record.spTileSet = c.spTileSet;
            const auto level = Build(record, false, seed);
            for (int face : FacesOf(*level)) {
                const bool special = (face >= 35 && face <= 42);
                EXPECT_TRUE(special || (face >= 1 && face <= 3)) << face;
                sawSeason |= face >= 35 && face <= 38;
                sawFlower |= face >= 39 && face <= 42;
            }
        }
        EXPECT_EQ(sawFlower, c.flowers);
        EXPECT_EQ(sawSeason, c.seasons);
    }
}

// A whole layout read from its strings, dealt and proven clearable.
TEST_F(LevelTest, ARecordOfAFixtureIsDealtClearable) {
    for (const auto& specs : {BoardFixtures::Turtle(), BoardFixtures::GoldAndBird()}) {
        for (uint64_t seed = 0; seed < 5; ++seed) {
            const auto level = Build(RecordOf(specs), false, seed);
            // Equal sizes show that no tile string of the record was skipped.
            ASSERT_EQ(level->TileData().size(), specs.size());
            const BoardSolver::Result result = BoardSolver::Solve(level->TileData());
            EXPECT_EQ(result.status, BoardSolver::Status::SOLVED) << "seed " << seed;
        }
    }
    EXPECT_TRUE(log.errors.empty());
}
