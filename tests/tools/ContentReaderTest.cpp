// The readers of the content sources: what a well-formed file gives, and the message of each kind of format
// problem, with the file, line and subject it names.
#include <gtest/gtest.h>

#include "tools/data_compiler/ContentReader.h"

using namespace content;

namespace {

// Feeds small source texts straight to the ContentReader functions, with no files on disk, and
// looks at both results: the structure returned and the Problems list passed in by reference. The
// first two tests need an empty list before they look at the parsed layout or pack. The format
// cases are a table run through one parameterised test, which discards the returned structure and
// searches the collected problems for the expected text. File names such as f.txt are labels that
// come back in the messages.
TEST(ContentReaderTest, LayoutRowsCountUpFromTheOriginLayerByLayer) {
    Problems problems;
    const Layout layout = ContentReader::ReadLayout("tiny", "tiny.txt",
                                                    "# a comment\n"
                                                    "origin 2 5\n"
                                                    "layer 0\n"
                                                    "o..m\n"
                                                    "..g.\n"
                                                    "layer 1\n"
                                                    ".A..\n"
                                                    "6...\n",
                                                    problems);
    ASSERT_TRUE(problems.Empty()) << problems.Lines().front();
    struct Expected {
        char symbol;
        int x, y, layer;
    };
    // Rows are written top to bottom but y grows upwards, so the last row of a layer sits on the
    // origin. In layer 0 the row ..g. has y 5 and its g, two columns in, gets x 2 + 2 = 4; the row
    // above gives o at (2,6) and m at (5,6). Tiles are listed lower row first, left to right
    // within a row, then the next layer.
    const std::vector<Expected> expected = {
        {'g', 4, 5, 0}, {'o', 2, 6, 0}, {'m', 5, 6, 0}, {'6', 2, 5, 1}, {'A', 3, 6, 1}};
    // The loop indexes both lists with one counter, so unequal lengths must stop the test here.
    ASSERT_EQ(layout.tiles.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(layout.tiles[i].symbol, expected[i].symbol) << i;
        EXPECT_EQ(layout.tiles[i].x, expected[i].x) << i;
        EXPECT_EQ(layout.tiles[i].y, expected[i].y) << i;
        EXPECT_EQ(layout.tiles[i].layer, expected[i].layer) << i;
    }
}

// Level 0 writes "missions none" and leaves out tileSet, which must come back as a list that is
// present but empty and as no list. Level 1 gives missions and both tile sets.
TEST(ContentReaderTest, PackLevelsKeepAbsentAndEmptyListsApart) {
    Problems problems;
    const PackSource pack = ContentReader::ReadPack("p.txt",
                                                    "id green\nkey REC_PACK_green\ntheme Green\n"
                                                    "display Green Meadow\nneedStarCount 0\npublished yes\n"
                                                    "premium no\nauthor Team\n"
                                                    "level 0\nkey REC_L0\nlayout a\nfaces A=12 B=35\n"
                                                    "missions none\nstars 1 2 3\ncollection 1 2\n"
                                                    "level 1\nkey REC_L1\nlayout b\nmissions GOLD 2 TIME 90\n"
                                                    "stars 4 5 6\ntileSet 1 2 3\nspTileSet yes no\n"
                                                    "collection 3\nauthor Guest\n",
                                                    problems);
    ASSERT_TRUE(problems.Empty()) << problems.Lines().front();
    EXPECT_EQ(pack.display, "Green Meadow");
    ASSERT_EQ(pack.levels.size(), 2u);
    const LevelSource& first = pack.levels[0];
    EXPECT_EQ(first.faces, (std::map<char, int>{{'A', 12}, {'B', 35}}));
    ASSERT_TRUE(first.missions.has_value());
    EXPECT_TRUE(first.missions->empty());
    EXPECT_FALSE(first.tileSet.has_value());
    EXPECT_FALSE(first.spTileSet.has_value());
    EXPECT_EQ(first.author, "Team"); // the pack's author when the level names none
    const LevelSource& second = pack.levels[1];
    ASSERT_EQ(second.missions->size(), 2u);
    // GOLD is stored as type 2; the 2 after it in the text is its amount, which happens to be the
    // same number.
    EXPECT_EQ((*second.missions)[0].type, 2);
    EXPECT_EQ((*second.missions)[1].amount, 90);
    EXPECT_EQ(*second.spTileSet, (std::vector<bool>{true, false}));
    EXPECT_EQ(second.author, "Guest");
}

// One row of the table: the reader to run, the text it gets and the problem it has to report. Some
// rows give the file and line as well, others just a later part of the message, so the text is
// matched as part of a problem.
struct FormatCase {
    const char* name;
    const char* kind; // layout, pack, daily, outfits
    const char* text;
    const char* message;
};

class FormatProblemTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatProblemTest, NamesFileLineAndField) {
    const FormatCase& c = GetParam();
    Problems problems;
    const std::string kind = c.kind;
    if (kind == "layout") {
        ContentReader::ReadLayout("x", "f.txt", c.text, problems);
    } else if (kind == "pack") {
        ContentReader::ReadPack("f.txt", c.text, problems);
    } else if (kind == "daily") {
        ContentReader::ReadDaily("f.txt", c.text, problems);
    } else {
        // Anything other than the first three kinds lands here, so a mistyped kind in the table
        // runs the outfit reader.
        ContentReader::ReadOutfits("f.txt", c.text, problems);
    }
    // front() on an empty list is undefined, so the test has to stop here when nothing was
    // reported.
    ASSERT_FALSE(problems.Empty());
    EXPECT_TRUE(problems.Contains(c.message)) << "got: " << problems.Lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FormatProblemTest,
    ::testing::Values(
        FormatCase{"UnknownCell", "layout", "layer 0\no.x\n",
                   "f.txt:2: layout x: unknown cell character 'x' in column 3"},
        FormatCase{"ShortLayer", "layout", "layer 0\no.o\n...\nlayer 1\n.o.\n",
                   "f.txt:5: layout x: layer 1 has 1 rows; every layer needs the 2 rows of layer 0"},
        FormatCase{"LayerOutOfOrder", "layout", "layer 1\no\n", "f.txt:1: layout x: expected \"layer 0\""},
        FormatCase{"RowBeforeLayer", "layout", "o.o\n", "a row of cells must follow a \"layer\" line"},
        FormatCase{"OriginLate", "layout", "layer 0\no\norigin 1 1\n", "\"origin\" must come once"},
        FormatCase{"UnknownPackField", "pack", "id green\ncolour red\n", "f.txt:2: pack green: unknown pack field"},
        FormatCase{"MissingDisplay", "pack", "id green\nkey REC_P\ntheme Green\npublished yes\n",
                   "pack green, field display: missing"},
        FormatCase{"BadFlag", "pack", "id green\npublished maybe\n", "pack green, field published: needs yes or no"},
        FormatCase{"BadStar", "pack", "id green\nlevel 0\nstars 10 x 30\n",
                   "f.txt:3: pack green, level 0, field stars: \"x\" is not a whole number"},
        FormatCase{"FieldTwice", "pack", "id green\nlevel 4\nlayout a\nlayout b\n",
                   "f.txt:4: pack green, level 4, field layout: given twice"},
        FormatCase{"UnknownMission", "pack", "id green\nlevel 0\nmissions GOLDEN 2\n",
                   "pack green, level 0, field missions: unknown mission type \"GOLDEN\""},
        FormatCase{"MissionWithoutAmount", "pack", "id green\nlevel 0\nmissions CLEAR\n",
                   "field missions: needs pairs of type and amount"},
        FormatCase{"BadFace", "pack", "id green\nlevel 0\nfaces a=3\n", "field faces: \"a=3\" is not letter=face"},
        FormatCase{"LevelWithoutIndex", "pack", "id green\nlevel first\n", "\"level\" needs the level's index"},
        FormatCase{"DailyReward", "daily", "month August\nreward coin\n",
                   "daily August, field reward: needs a kind and a whole amount"},
        FormatCase{"DailyCollection", "daily", "month August\nlevel 0\ncollection 1\n",
                   "daily August, level 0: unknown level field \"collection\""},
        FormatCase{"OutfitCategory", "outfits", "outfit REC_O cap hat 1 1 buy\n",
                   "f.txt:1: outfit cap, field category: unknown category \"hat\""},
        FormatCase{"OutfitColumns", "outfits", "outfit REC_O cap head 1\n", "outfit cap: needs key, name"},
        FormatCase{"OutfitType", "outfits", "outfit REC_O cap head 1 1 sold\n", "field type: unknown type \"sold\""}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
