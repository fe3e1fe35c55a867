/*
 * Tests loading assets by name from the assets root as bytes, text, JSON settings and meshes, and
 * the choice of the data folder. The fixture fills a temporary folder, makes it the static assets
 * root and collects log lines, so a test can check both what a load returns and what it reports.
 * LoadSettings falls back to defaults and logs, while LoadRequiredSettings refuses the record and
 * names the problem. TearDown clears the static state before the folder goes.
 */
#include "engine/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Resources;
using engine::StoragePaths;

// Fields pairs each JSON name with a member pointer, which is how the loader fills the record. The
// initialiser of bank is what a test sees when the asset could not be read.
struct SoundSettings {
    std::string bank = "default";
    std::vector<int> volumes;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("bank", &SoundSettings::bank),
                               engine::JsonMember("volumes", &SoundSettings::volumes));
    }
};

// Nested in ShelfSettings to show that members of array elements are checked too. The default of
// level does not stand in for a missing value in a required load.
struct Shelf {
    std::string name;
    int level = 0;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("name", &Shelf::name), engine::JsonMember("level", &Shelf::level));
    }
};

struct ShelfSettings {
    std::vector<Shelf> shelves;
    static constexpr auto Fields() { return std::make_tuple(engine::JsonMember("shelves", &ShelfSettings::shelves)); }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The handler writes to log_ through this, so it is valid only while the fixture lives.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            // Anything that is not an error gets the W: prefix, whatever its level.
            log_ += (level == engine::LogLevel::Error ? "E:" : "W:") + std::string(text) + "\n";
        });
        StoragePaths::SetAssetsRoot(assets_.Str());
        std::filesystem::create_directories(assets_.Path() / "thumb" / "MASTER");
        // The length is given because the second byte is zero; without it the string would end
        // after 0x0a.
        std::ofstream(assets_ / "Data.Root.MASTER.bin", std::ios::binary) << std::string("\x0a\x00\xff", 3);
        std::ofstream(assets_ / "KWSoundSettings.json") << R"({"bank":"sea","volumes":[1,2]})";
        // The text stops after the colon, so the file exists but does not parse.
        std::ofstream(assets_ / "Broken.json") << R"({"bank":)";
    }
    // Runs before the members are destroyed, so the assets root is reset while the temporary
    // folder still exists.
    void TearDown() override {
        StoragePaths::Reset();
        engine::Log::Reset();
    }

    TempDir assets_;
    std::string log_;
};

TEST_F(ResourcesTest, RawBytesAndTextByName) {
    EXPECT_EQ(Resources::LoadBytes("Data.Root.MASTER.bin"), (std::vector<std::uint8_t>{0x0a, 0x00, 0xff}));
    // A missing file gives an empty optional, not an empty vector.
    EXPECT_FALSE(Resources::LoadBytes("Data.Root.bin"));
    EXPECT_EQ(Resources::LoadText("KWSoundSettings.json")->substr(0, 7), R"({"bank")");
    EXPECT_FALSE(Resources::LoadText("../outside.txt"));
}

TEST_F(ResourcesTest, SettingsAssetsWithDefaultsWhenMissingOrBroken) {
    // The name is given without its extension; the loader adds .json.
    const auto sound = Resources::LoadSettings<SoundSettings>("KWSoundSettings");
    EXPECT_EQ(sound.bank, "sea");
    EXPECT_EQ(sound.volumes, (std::vector<int>{1, 2}));

    // A missing asset is a warning and a malformed one an error, but the caller gets the default
    // record either way.
    EXPECT_EQ(Resources::LoadSettings<SoundSettings>("KWPoolSetting").bank, "default");
    EXPECT_NE(log_.find("W:Settings asset not found: KWPoolSetting"), std::string::npos) << log_;
    EXPECT_EQ(Resources::LoadSettings<SoundSettings>("Broken").bank, "default");
    EXPECT_NE(log_.find("E:Settings asset Broken is malformed"), std::string::npos) << log_;
}

// A required settings asset passes only when it gives every member, nested ones too, with a value of its kind.
TEST_F(ResourcesTest, RequiredSettingsAreReadWholeOrRefusedWithTheFirstProblem) {
    struct Case {
        const char* text; // nullptr: no file
        std::string problem;
    };
    // Order and unknown members in the JSON do not matter, as the first case shows. Missing
    // members are reported in the order of Fields, so {} names bank though volumes is missing as
    // well. Kinds are strict: 1.5 is refused for an int, not truncated, and the bad element is
    // named by its index.
    const Case sound[] = {
        {R"({"volumes":[1,2],"extra":{},"bank":"sea"})", ""},
        {nullptr, "it is missing"},
        {R"({"bank":"sea","volumes":[1,2])", "it is not JSON: "},
        {R"([{"bank":"sea","volumes":[]}])", "it is not a JSON object"},
        {"{}", R"(the member "bank" is missing)"},
        {R"({"bank":"sea"})", R"(the member "volumes" is missing)"},
        {R"({"bank":3,"volumes":[]})", R"(the member "bank" has a value of another kind)"},
        {R"({"bank":"sea","volumes":{}})", R"(the member "volumes" has a value of another kind)"},
        {R"({"bank":"sea","volumes":[1,"2"]})", R"(the member "volumes[1]" has a value of another kind)"},
        {R"({"bank":"sea","volumes":[1.5]})", R"(the member "volumes[0]" has a value of another kind)"},
    };
    for (const Case& c : sound) {
        // Removes the file of the case before, so that the nullptr case really has none.
        std::filesystem::remove(assets_ / "Required.json");
        if (c.text != nullptr)
            std::ofstream(assets_ / "Required.json") << c.text;
        // Starts with a text that no case expects, so a refused load that leaves it untouched
        // fails the comparison.
        std::string problem = "not set";
        const auto record = Resources::LoadRequiredSettings<SoundSettings>("Required", &problem);
        EXPECT_EQ(record.has_value(), c.problem.empty()) << (c.text ? c.text : "no file");
        // Only the beginning is compared, because the JSON error continues with the parser's own
        // words.
        EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << (c.text ? c.text : "no file");
        if (record) {
            EXPECT_EQ(record->bank, "sea");
            EXPECT_EQ(record->volumes, (std::vector<int>{1, 2}));
        }
    }

    // The second shelf lacks level. The path in the problem counts elements from 0, hence
    // shelves[1].
    std::ofstream(assets_ / "Shelves.json") << R"({"shelves":[{"name":"a","level":1},{"name":"b"}]})";
    std::string problem;
    EXPECT_FALSE(Resources::LoadRequiredSettings<ShelfSettings>("Shelves", &problem));
    EXPECT_EQ(problem, R"(the member "shelves[1].level" is missing)");
    std::ofstream(assets_ / "Shelves.json") << R"({"shelves":[{"name":"a","level":1},{"name":"b","level":2}]})";
    const auto shelves = Resources::LoadRequiredSettings<ShelfSettings>("Shelves", &problem);
    // A fatal check, since the lines after it dereference the optional; the size check guards the
    // index in the same way.
    ASSERT_TRUE(shelves) << problem;
    ASSERT_EQ(shelves->shelves.size(), 2u);
    EXPECT_EQ(shelves->shelves[1].name, "b");
    EXPECT_EQ(shelves->shelves[1].level, 2);
}

TEST_F(ResourcesTest, MeshesByName) {
    engine::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    // Bounds are worked out after the positions are set and before the mesh is turned into bytes.
    mesh.RecalculateBounds();
    const auto bytes = mesh.ToBytes();
    // Written with an explicit length because the bytes are binary and may contain zeros, at which
    // streaming a char pointer would stop.
    std::ofstream(assets_.Path() / "thumb" / "MASTER" / "lv_thumb_1_2.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(assets_.Path() / "thumb" / "MASTER" / "bad.mesh") << "nope";

    EXPECT_EQ(Resources::LoadMesh("thumb/MASTER/lv_thumb_1_2"), mesh);
    EXPECT_FALSE(Resources::LoadMesh("thumb/MASTER/lv_thumb_9_9"));
    // A file that exists but cannot be decoded gives no mesh, like a missing one, and also logs an
    // error.
    EXPECT_FALSE(Resources::LoadMesh("thumb/MASTER/bad"));
    EXPECT_NE(log_.find("E:Mesh thumb/MASTER/bad is malformed"), std::string::npos);
}

// The two arguments stand for XDG_DATA_HOME and HOME. A relative or unset first value is ignored
// in favour of .local/share under the home folder, and with neither the result is empty. A root
// set by hand holds until Reset.
TEST(StoragePaths, DataFolderFromTheEnvironment) {
    EXPECT_EQ(StoragePaths::DefaultDataRoot("/x/data", "/home/u"), "/x/data/bramble-tide");
    EXPECT_EQ(StoragePaths::DefaultDataRoot("relative", "/home/u"), "/home/u/.local/share/bramble-tide");
    EXPECT_EQ(StoragePaths::DefaultDataRoot(nullptr, "/home/u"), "/home/u/.local/share/bramble-tide");
    EXPECT_EQ(StoragePaths::DefaultDataRoot(nullptr, nullptr), "");
    StoragePaths::SetDataRoot("/given");
    EXPECT_EQ(StoragePaths::DataRoot(), "/given");
    StoragePaths::Reset();
    EXPECT_NE(StoragePaths::DataRoot(), "/given");
}

} // namespace
