#include "engine/storage/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/storage/StoragePaths.h"

namespace {

using engine::Resources;
using engine::StoragePaths;

struct SoundSettings {
    std::string bank = "default";
    std::vector<int> volumes;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("bank", &SoundSettings::bank),
                               engine::JsonMember("volumes", &SoundSettings::volumes));
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            log_ += (level == engine::LogLevel::Error ? "E:" : "W:") + std::string(text) + "\n";
        });
        StoragePaths::SetAssetsRoot(assets_.Str());
        std::filesystem::create_directories(assets_.Path() / "thumb" / "MASTER");
        std::ofstream(assets_ / "Data.Root.MASTER.bin", std::ios::binary) << std::string("\x0a\x00\xff", 3);
        std::ofstream(assets_ / "KWSoundSettings.json") << R"({"bank":"sea","volumes":[1,2]})";
        std::ofstream(assets_ / "Broken.json") << R"({"bank":)";
    }
    void TearDown() override {
        StoragePaths::Reset();
        engine::Log::Reset();
    }

    TempDir assets_;
    std::string log_;
};

TEST_F(ResourcesTest, RawBytesAndTextByName) {
    EXPECT_EQ(Resources::LoadBytes("Data.Root.MASTER.bin"), (std::vector<std::uint8_t>{0x0a, 0x00, 0xff}));
    EXPECT_FALSE(Resources::LoadBytes("Data.Root.bin"));
    EXPECT_EQ(Resources::LoadText("KWSoundSettings.json")->substr(0, 7), R"({"bank")");
    EXPECT_FALSE(Resources::LoadText("../outside.txt"));
}

TEST_F(ResourcesTest, SettingsAssetsWithDefaultsWhenMissingOrBroken) {
    const auto sound = Resources::LoadSettings<SoundSettings>("KWSoundSettings");
    EXPECT_EQ(sound.bank, "sea");
    EXPECT_EQ(sound.volumes, (std::vector<int>{1, 2}));

    EXPECT_EQ(Resources::LoadSettings<SoundSettings>("KWPoolSetting").bank, "default");
    EXPECT_NE(log_.find("W:Settings asset not found: KWPoolSetting"), std::string::npos) << log_;
    EXPECT_EQ(Resources::LoadSettings<SoundSettings>("Broken").bank, "default");
    EXPECT_NE(log_.find("E:Settings asset Broken is malformed"), std::string::npos) << log_;
}

TEST_F(ResourcesTest, MeshesByName) {
    engine::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2};
    mesh.RecalculateBounds();
    const auto bytes = mesh.ToBytes();
    std::ofstream(assets_.Path() / "thumb" / "MASTER" / "lv_thumb_1_2.mesh", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(assets_.Path() / "thumb" / "MASTER" / "bad.mesh") << "nope";

    EXPECT_EQ(Resources::LoadMesh("thumb/MASTER/lv_thumb_1_2"), mesh);
    EXPECT_FALSE(Resources::LoadMesh("thumb/MASTER/lv_thumb_9_9"));
    EXPECT_FALSE(Resources::LoadMesh("thumb/MASTER/bad"));
    EXPECT_NE(log_.find("E:Mesh thumb/MASTER/bad is malformed"), std::string::npos);
}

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
