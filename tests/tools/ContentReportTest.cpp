// The content report: the silhouette rule on small hand-made boards, the greedy grouping and the repeats it counts,
// the contact sheets it writes, and the shipped sources held to the variety rules.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/Texture.h"
#include "tests/support/TempDir.h"
#include "tools/content_report/ContactSheet.h"
#include "tools/content_report/ContentReport.h"
#include "tools/data_compiler/ContentReader.h"

using namespace content;

namespace {

Layout Board(const std::string& name, const std::string& text) {
    Problems problems;
    Layout layout = ContentReader::ReadLayout(name, name + ".txt", text, problems);
    EXPECT_TRUE(problems.Empty()) << name;
    return layout;
}

TEST(ContentReportTest, GroundOverlapComparesGroundLayersMovedToTheOrigin) {
    const std::string square = "layer 0\no.o\n...\no.o\n"; // four tiles, 16 cells
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        double overlap;
    };
    const std::vector<Case> cases = {
        {"the same shape elsewhere", square, "origin 5 3\nlayer 0\no.o\n...\no.o\n", 1.0},
        {"three of four tiles: exactly three quarters", square, "layer 0\no..\n...\no.o\n", 0.75},
        {"half the tiles", square, "layer 0\no.o\n", 0.5},
        {"a half-tile offset", "layer 0\no.o.\n", "layer 0\no..o\n", 0.6},
        {"a baby-bird block covers its whole square", square, "layer 0\n4\n", 1.0},
        {"upper layers do not count", "layer 0\no.o\nlayer 1\n.o.\n", "layer 0\no.o\n", 1.0},
        {"different shapes of the same size", "layer 0\no.o.o.o\n", "layer 0\no.o\n...\no.o\n", 8.0 / 24.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ContentReport::GroundOverlap(Board("a", c.a), Board("b", c.b)), c.overlap) << c.what;
        EXPECT_DOUBLE_EQ(ContentReport::GroundOverlap(Board("b", c.b), Board("a", c.a)), c.overlap) << c.what;
    }
}

LevelSource LevelOn(const std::string& layout) {
    LevelSource level;
    level.layout = layout;
    return level;
}

TEST(ContentReportTest, LevelsJoinTheFirstSilhouetteWhoseFirstLevelTheyOverlap) {
    ContentSource source;
    // "three" overlaps "row" by 0.75 and joins it; "hook" overlaps "three" by 0.75 but "row", the silhouette's
    // first level, only by 0.6, so it starts a silhouette of its own.
    source.layouts["row"] = Board("row", "layer 0\no.o.o.o\n");
    source.layouts["three"] = Board("three", "layer 0\no.o.o\n");
    source.layouts["hook"] = Board("hook", "layer 0\no....\n.....\no.o.o\n");
    PackSource pack;
    pack.id = "meadow";
    for (const char* layout : {"row", "three", "hook", "hook", "row"}) {
        pack.levels.push_back(LevelOn(layout));
        pack.levels.back().index = static_cast<int>(pack.levels.size()) - 1;
    }
    source.packs.push_back(pack);
    // A daily pack's first level repeats nothing, whatever the pack before it ended with.
    DailySource daily;
    daily.levels.push_back(LevelOn("row"));
    source.dailies.push_back(daily);

    const VarietyNumbers numbers = ContentReport::Measure(source);
    EXPECT_EQ(numbers.levels, 6);
    EXPECT_EQ(numbers.silhouettes, 2);
    EXPECT_EQ(numbers.largestCount, 4);
    EXPECT_EQ(numbers.largestExample, "row");
    EXPECT_DOUBLE_EQ(numbers.LargestShare(), 400.0 / 6.0);
    EXPECT_EQ(numbers.consecutiveRepeats, 2);
    EXPECT_EQ(numbers.repeats, (std::vector<std::string>{"pack meadow level 1", "pack meadow level 3"}));
}

std::shared_ptr<engine::Texture> ReadPng(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return engine::Texture::FromPngBytes(bytes.data(), bytes.size());
}

TEST(ContentReportTest, ContactSheetsHoldSixtyThumbnailsEach) {
    ContentSource source;
    source.layouts["single"] = Board("single", "layer 0\no\n");
    PackSource pack;
    pack.id = "tiny";
    pack.levels.assign(61, LevelOn("single"));
    source.packs.push_back(pack);
    const TempDir folder("bt-report");

    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(ContentReport::WriteContactSheets(source, folder / "sheets", &written, &error)) << error;
    EXPECT_EQ(written, (std::vector<std::string>{"pack_00_tiny_1.png", "pack_00_tiny_2.png"}));
    const auto first = ReadPng(folder / "sheets" / written[0]);
    const auto second = ReadPng(folder / "sheets" / written[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width(), ContactSheet::kColumns * ContactSheet::kCellWidth);
    EXPECT_EQ(first->height(), 6 * ContactSheet::kCellHeight);
    EXPECT_EQ(second->height(), ContactSheet::kCellHeight);
    // Each level's one tile sits in the middle of its cell in the ground layer's colour: the 60th at the end of
    // the first sheet, the 61st alone on the second.
    const int midX = ContactSheet::kCellWidth / 2;
    const int midY = ContactSheet::kCellHeight / 2;
    EXPECT_EQ(first->GetPixel(midX, midY), engine::Color32(150, 128, 96));
    EXPECT_EQ(first->GetPixel(9 * ContactSheet::kCellWidth + midX, 5 * ContactSheet::kCellHeight + midY),
              engine::Color32(150, 128, 96));
    EXPECT_EQ(second->GetPixel(midX, midY), engine::Color32(150, 128, 96));
    EXPECT_NE(second->GetPixel(ContactSheet::kCellWidth + midX, midY), engine::Color32(150, 128, 96));
}

TEST(ContentReportTest, ShippedLevelsMeetTheVarietyRules) {
    Problems problems;
    const ContentSource source = ContentReader::ReadFolder(BT_CONTENT_DIR, problems);
    ASSERT_TRUE(problems.Empty()) << problems.Lines().front();
    const VarietyNumbers numbers = ContentReport::Measure(source);
    EXPECT_GE(numbers.silhouettes, 120);
    EXPECT_LE(numbers.LargestShare(), 3.0) << numbers.largestCount << " levels like " << numbers.largestExample;
    // The first two lessons of the first pack are hand-made boards of three short rows that stay as they are; no
    // other level repeats the silhouette before it.
    EXPECT_EQ(numbers.repeats, std::vector<std::string>{"pack green level 1"});
}

} // namespace
