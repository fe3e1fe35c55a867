// A tiny set of content sources on disk, compiled as the build does: the data file decodes to what the sources
// say, its checksum file matches it, one thumbnail per pack level is written, stale thumbnails go, and a broken
// source writes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/schema/Data.pb.h"
#include "engine/storage/Mesh.h"
#include "engine/storage/ResourceChecksum.h"
#include "tests/support/TempDir.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/DataCompiler.h"

using namespace content;

namespace {

// Writes a complete miniature content folder, reads and compiles it, and checks the result in
// memory and on disk. SetUp writes the files before Compile reads them, and a test may overwrite
// one in between to break it. Compile hands back the data file's bytes and the thumbnails, which
// the tests parse with the generated classes or inspect as meshes; WriteOutputs puts both into an
// asset folder beside the sources. The problem list passed to Compile collects from reading and
// compiling alike, so tests look at it afterwards.
class DataCompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("root.txt", "gameData REC_GAME\ncharacter REC_MASCOT\noutfits outfits.txt\npack p.txt\n" + DailyLines());
        Write("outfits.txt",
              "outfit REC_O_cap cap head 1 1 buy\noutfit REC_O_mush mushroom head 2 0 collection Green\n");
        // Four tiles on the ground at x 0, 2, 4 and 6 and two above them at x 2 and 4: six tiles,
        // the number the thumbnail test counts with.
        Write("layouts/row.txt", "layer 0\no.o.o.o\nlayer 1\n..o.o..\n");
        Write("layouts/golden.txt", "origin 3 1\nlayer 0\no.o\n...\ng.g\n");
        Write("p.txt", "id green\nkey REC_PACK\ntheme Green\ndisplay Green Meadow\nneedStarCount 0\npublished yes\n"
                       "premium no\n"
                       "level 0\nkey REC_L0\nlayout row\nstars 10 20 30\ncollection 1 2 3\n"
                       "level 1\nkey REC_L1\nlayout golden\nmissions GOLD 2\nstars 510 600 700\ncollection 1\n");
        for (int m = 0; m < 12; ++m) {
            Write("d" + std::to_string(m) + ".txt",
                  "month " + vocabulary::kMonths[static_cast<size_t>(m)] + "\nkey REC_D" + std::to_string(m) +
                      "\nreward coin 10\nreward hint 1\nreward bomb 2\nlevel 0\nkey REC_DL" + std::to_string(m) +
                      "\nlayout row\nmissions CLEAR 6 TIME 60\nstars 30 60 90\n");
        }
        // The rules are set to the size of this set: one pack of two levels and one day in each
        // month.
        rules.packCount = 1;
        rules.levelsPerPack = 2;
        rules.monthDays = std::vector<int>(12, 1);
        rules.lessons = false;
        rules.closetNames = false;
    }

    static std::string DailyLines() {
        std::string lines;
        for (int m = 0; m < 12; ++m) {
            lines += "daily d" + std::to_string(m) + ".txt\n";
        }
        return lines;
    }
    // The parent folder is made first because names such as layouts/row.txt have one. Binary mode
    // keeps line ends as they are, and the temporary stream closes at the end of its statement, so
    // the text is on disk when the reader opens it. Writing a name again replaces the file.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // Reading must go through without a problem, even in the test with a broken source; what is in
    // the list on return then comes from compiling.
    Compiled Compile(Problems& problems) {
        const ContentSource source = ContentReader::ReadFolder(folder.Path(), problems);
        EXPECT_TRUE(problems.Empty()) << problems.Lines().front();
        return DataCompiler::Compile(source, rules, problems);
    }

    TempDir folder{"bt-content"};
    ContentRules rules;
};

TEST_F(DataCompilerTest, DataFileHoldsTheSources) {
    Problems problems;
    const Compiled compiled = Compile(problems);
    ASSERT_TRUE(problems.Empty()) << problems.Lines().front();
    Data::Root root;
    ASSERT_TRUE(root.ParseFromString(compiled.data));
    EXPECT_EQ(root.gamedata().key(), "REC_GAME");
    EXPECT_EQ(root.character().key(), "REC_MASCOT");
    ASSERT_EQ(root.packages_size(), 1);
    const Data::Package& pack = root.packages(0);
    EXPECT_EQ(pack.display(), "Green Meadow");
    ASSERT_EQ(pack.levels_size(), 2);
    // A pack record is two digits each for face, face-down marker, x, y and layer: 0000020001 is a
    // tile at x 2, y 0 on layer 1.
    EXPECT_EQ(
        std::vector<std::string>(pack.levels(0).tiles().begin(), pack.levels(0).tiles().end()),
        (std::vector<std::string>{"0000000000", "0000020000", "0000040000", "0000060000", "0000020001", "0000040001"}));
    EXPECT_EQ(pack.levels(0).missiontypes_size(), 0);
    const Data::Level& gold = pack.levels(1);
    // The gold row is the lower one in the layout, at y 1, so its two records with face 99 come
    // first.
    EXPECT_EQ(std::vector<std::string>(gold.tiles().begin(), gold.tiles().end()),
              (std::vector<std::string>{"9900030100", "9900050100", "0000030300", "0000050300"}));
    EXPECT_EQ(std::vector<int>(gold.missiontypes().begin(), gold.missiontypes().end()), std::vector<int>{2});
    EXPECT_EQ(std::vector<int>(gold.starscores().begin(), gold.starscores().end()), (std::vector<int>{510, 600, 700}));
    ASSERT_EQ(pack.collections_size(), 2);
    EXPECT_EQ(std::vector<int>(pack.collections(0).collection().begin(), pack.collections(0).collection().end()),
              (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(root.dailypacks_size(), 12);
    EXPECT_EQ(root.dailypacks(11).key(), "REC_D11");
    // Daily records lack the marker: 00020001 is the tile that the pack level writes as
    // 0000020001.
    EXPECT_EQ(root.dailypacks(11).levels(0).tiles(4), "00020001");
    EXPECT_EQ(std::vector<int>(root.dailypacks(3).levels(0).missionamounts().begin(),
                               root.dailypacks(3).levels(0).missionamounts().end()),
              (std::vector<int>{6, 60}));
    ASSERT_EQ(root.characteritems_size(), 2);
    EXPECT_EQ(root.characteritems(1).name(), "mushroom");
    EXPECT_EQ(root.characteritems(1).type(), 1);
}

TEST_F(DataCompilerTest, ThumbnailsHaveAQuadPerTileLayerByLayer) {
    Problems problems;
    const Compiled compiled = Compile(problems);
    ASSERT_EQ(compiled.thumbnails.size(), 2u);
    EXPECT_EQ(compiled.thumbnails[0].first, "lv_thumb_0_0");
    EXPECT_EQ(compiled.thumbnails[1].first, "lv_thumb_0_1");
    // Tile n owns corners 4n to 4n + 3, so corner 16 below is the first of tile 4, the first one
    // on layer 1.
    const engine::Mesh& row = compiled.thumbnails[0].second;
    EXPECT_EQ(row.positions.size(), 6u * 4u);
    EXPECT_EQ(row.triangles.size(), 6u * 6u);
    EXPECT_EQ(row.colours.size(), row.positions.size());
    EXPECT_TRUE(row.Problem().empty()) << row.Problem();
    // Each layer up lies nearer the camera (smaller z) than the one below.
    EXPECT_LT(row.positions[4 * 4].z, row.positions[0].z);
    // A gold tile is coloured apart from the plain tiles.
    const engine::Mesh& gold = compiled.thumbnails[1].second;
    // Tile 0 is gold, and tile 2, whose corners start at 8, is the first plain one.
    EXPECT_NE(gold.colours[0], gold.colours[2 * 4]);
}

TEST_F(DataCompilerTest, OutputsReplaceTheSetAndDropStaleThumbnails) {
    Problems problems;
    const Compiled compiled = Compile(problems);
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::create_directories(assets / "thumb" / "TEST");
    // The set has levels 0 and 1, so a thumbnail for level 9 stands for one left from an earlier
    // run.
    std::ofstream(assets / "thumb" / "TEST" / "lv_thumb_0_9.mesh") << "old";
    std::string error;
    ASSERT_TRUE(DataCompiler::WriteOutputs(compiled, assets, "TEST", &error)) << error;
    std::ifstream file(assets / "Data.Root.TEST.bin", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str(), compiled.data);
    // Its checksum file vouches for exactly these bytes, as the game reads it.
    std::ifstream checksumFile(assets / "Data.Root.TEST.bin.sha256");
    std::ostringstream checksum;
    checksum << checksumFile.rdbuf();
    // A named copy, because the bytes passed below are a pointer and a length into it.
    const std::string data = bytes.str();
    EXPECT_EQ(engine::ResourceChecksum::Problem("Data.Root.TEST.bin",
                                                {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()},
                                                checksum.str()),
              "");
    EXPECT_FALSE(std::filesystem::exists(assets / "thumb" / "TEST" / "lv_thumb_0_9.mesh"));
    std::ifstream meshFile(assets / "thumb" / "TEST" / "lv_thumb_0_1.mesh", std::ios::binary);
    const std::string meshBytes((std::istreambuf_iterator<char>(meshFile)), std::istreambuf_iterator<char>());
    const std::optional<engine::Mesh> mesh =
        engine::Mesh::FromBytes(reinterpret_cast<const std::uint8_t*>(meshBytes.data()), meshBytes.size());
    ASSERT_TRUE(mesh.has_value());
    EXPECT_EQ(*mesh, compiled.thumbnails[1].second);
}

TEST_F(DataCompilerTest, BrokenSourceCompilesToNothing) {
    Write("p.txt", "id green\nkey REC_PACK\ntheme Green\ndisplay G\npublished yes\n"
                   "level 0\nkey REC_L0\nlayout row\nstars 30 20 10\ncollection 1 2 3\n"
                   "level 1\nkey REC_L1\nlayout row\nstars 10 20 30\ncollection 1\n");
    Problems problems;
    const Compiled compiled = Compile(problems);
    EXPECT_TRUE(problems.Contains("p.txt:6: pack green, level 0, field stars"));
    EXPECT_TRUE(compiled.data.empty());
    EXPECT_TRUE(compiled.thumbnails.empty());
}

} // namespace
