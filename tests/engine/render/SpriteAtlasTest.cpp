/*
 * Checks how a JSON frame table and an image become an atlas, and how atlases are found by name
 * and grouped into collections. The first two tests pass the table as text with an in-memory
 * image, so they touch no storage. The fixture tests write PNG and JSON files into a temporary
 * assets root, then go through the name-based loading path and read failures from captured log
 * text. Storage paths, the log and the collection registry are reached through static calls, so
 * the fixture sets up the first two and resets all three after each test.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteCollection.h"
#include "engine/storage/StoragePaths.h"
#include "tests/engine/render/SpriteTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::SpriteAtlas;
using engine::SpriteCollection;
using engine::Vector2;

// The expected texture coordinates and the "256 x 128" messages below depend on this size. Both
// sides are powers of two, so quotients such as 64 / 256 are exact in float.
std::shared_ptr<engine::Texture> Image() {
    return std::make_shared<engine::Texture>(256, 128);
}

// The first frame sets its pivot and the second leaves it out, which covers the default. The
// unknown "extra" key must not make the table fail.
TEST(SpriteAtlasTest, FrameTableGivesCornersAndTextureCoordinates) {
    const char* json = R"({"pixelsPerUnit": 50, "frames": [
        {"name": "corner", "rect": [64, 0, 100, 50], "pivot": [0, 0]},
        {"name": "panel", "rect": [0, 64, 64, 32], "border": [8, 4, 8, 12], "extra": true}]})";
    std::string error;
    auto atlas = SpriteAtlas::FromJson("ui", json, Image(), &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->pixelsPerUnit(), 50.0f);
    ASSERT_EQ(atlas->definitions().size(), 2u);

    const engine::SpriteDefinition* corner = atlas->Find("corner");
    ASSERT_NE(corner, nullptr);
    // Corners run lower-left, lower-right, upper-left, upper-right, measured from the pivot in
    // units: 100 x 50 pixels at 50 pixels per unit gives 2 x 1.
    EXPECT_EQ(corner->positions[0], Vector2(0, 0));
    EXPECT_EQ(corner->positions[1], Vector2(2, 0));
    EXPECT_EQ(corner->positions[2], Vector2(0, 1));
    EXPECT_EQ(corner->positions[3], Vector2(2, 1));
    // Image rows run down; texture coordinates start at the lower-left.
    EXPECT_EQ(corner->uvs[0], Vector2(64.0f / 256, 1.0f - 50.0f / 128));
    // The frame starts at image row 0, so its upper edge is at 1.0, and its right edge is at 64 +
    // 100 = 164 pixels.
    EXPECT_EQ(corner->uvs[3], Vector2(164.0f / 256, 1.0f));

    const engine::SpriteDefinition* panel = atlas->Find("panel");
    ASSERT_NE(panel, nullptr);
    // With no "pivot" in the table the centre is used, so the 64 x 32 frame reaches 32 / 50 = 0.64
    // to the left and 16 / 50 = 0.32 down. Its lower edge is image row 64 + 32 = 96.
    EXPECT_EQ(panel->frame.pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(panel->frame.border, (engine::SpriteBorder{8, 4, 8, 12}));
    EXPECT_EQ(panel->positions[0], Vector2(-0.64f, -0.32f));
    EXPECT_EQ(panel->uvs[0], Vector2(0.0f, 1.0f - 96.0f / 128));
    EXPECT_EQ(atlas->Find("missing"), nullptr);
}

TEST(SpriteAtlasTest, FaultyFrameTablesAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is only a part of the expected message. Where a limit is tested the numbers just
    // cross it: 250 + 10 = 260 exceeds the width of 256, and borders of 6 + 6 = 12 exceed a 10
    // pixel frame. The two frames named "a" have different rectangles, so it is the name alone
    // that clashes.
    const Case cases[] = {
        {"{\"frames\": [", "not JSON"},
        {"[]", "not a JSON object"},
        {"{}", "no \"frames\" array"},
        {R"({"frames": [1]})", "frame 0 is not an object"},
        {R"({"frames": [{"rect": [0, 0, 1, 1]}]})", "frame 0 has no \"name\" text"},
        {R"({"frames": [{"name": "", "rect": [0, 0, 1, 1]}]})", "empty name"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10]}]})", "frame 0 (\"a\") needs \"rect\""},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10.5, 10]}]})", "in whole pixels"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 0, 10]}]})", "frame \"a\" has no area"},
        {R"({"frames": [{"name": "a", "rect": [250, 0, 10, 10]}]})", "lies outside the 256 x 128 image"},
        {R"({"frames": [{"name": "a", "rect": [0, -1, 10, 10]}]})", "lies outside"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10, 10], "pivot": "centre"}]})", "\"pivot\" that is not"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10, 10], "border": [1, 2, 3]}]})", "\"border\" that is not"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10, 10], "border": [-1, 0, 0, 0]}]})", "negative border"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 10, 10], "border": [6, 0, 6, 0]}]})", "wider than the frame"},
        {R"({"frames": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [1, 1, 1, 1]}]})", "twice"},
        {R"({"pixelsPerUnit": 0, "frames": []})", "\"pixelsPerUnit\" is not a positive number"},
        {R"({"texture": 5, "frames": []})", "\"texture\" is not a resource name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh string for each case keeps the text of an earlier refusal from satisfying a
        // later one.
        std::string error;
        EXPECT_EQ(SpriteAtlas::FromJson("ui", c.json, Image(), &error), nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class SpriteAtlasResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        // The callback holds a pointer to this fixture and must not run after it is gone, so
        // TearDown resets the log while the errors member still exists.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Error) {
                errors += std::string(text) + "\n";
            }
        });
        engine::StoragePaths::SetAssetsRoot(assets_.Str());
        // The directories have to come before the writes below, because an ofstream does not
        // create missing parents.
        std::filesystem::create_directories(assets_ / "atlases");
        std::filesystem::create_directories(assets_ / "shared");
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against
        // half-written assets.
        ASSERT_TRUE(Image()->SavePng((assets_ / "atlases/ui.png").string()));
        ASSERT_TRUE(std::make_shared<engine::Texture>(32, 16)->SavePng((assets_ / "shared/small.png").string()));
        Write("atlases/ui.json", R"({"frames": [{"name": "icon", "rect": [0, 0, 16, 16]}]})");
        // This table names its image relative to the assets root and without an extension. The
        // other image is 32 wide instead of 256, which lets a test tell which one was loaded.
        Write("atlases/borrowed.json",
              R"({"texture": "shared/small", "frames": [{"name": "dot", "rect": [0, 0, 4, 4]}]})");
        Write("atlases/noimage.json", R"({"frames": []})");
        Write("atlases/broken.json",
              R"({"texture": "atlases/ui", "frames": [{"name": "icon", "rect": [0, 0, 999, 16]}]})");
    }
    void TearDown() override {
        SpriteCollection::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(assets_ / name) << text; }

    TempDir assets_;
    std::string errors;
};

TEST_F(SpriteAtlasResourceTest, LoadsByNameWithItsImage) {
    // One name serves both files: the table comes from atlases/ui.json and, as it has no "texture"
    // entry, the image from atlases/ui.png.
    auto atlas = SpriteAtlas::Load("atlases/ui");
    ASSERT_NE(atlas, nullptr) << errors;
    EXPECT_EQ(atlas->name(), "atlases/ui");
    EXPECT_EQ(atlas->texture()->width(), 256);
    EXPECT_NE(atlas->Find("icon"), nullptr);

    auto borrowed = SpriteAtlas::Load("atlases/borrowed");
    ASSERT_NE(borrowed, nullptr) << errors;
    EXPECT_EQ(borrowed->texture()->width(), 32);
    EXPECT_EQ(errors, "");
}

TEST_F(SpriteAtlasResourceTest, MissingOrFaultyResourcesAreLogged) {
    // The three cases fail at successive stages: no table, a table without an image, and a frame
    // 999 pixels wide that can only be judged once the image size is known.
    const std::pair<const char*, const char*> cases[] = {
        {"atlases/none", "Sprite atlas atlases/none.json: not found"},
        {"atlases/noimage", "Sprite atlas atlases/noimage.json: its image atlases/noimage.png cannot be read"},
        {"atlases/broken", "Sprite atlas atlases/broken.json: frame \"icon\" lies outside the 256 x 128 image"},
    };
    for (const auto& [name, line] : cases) {
        // The subscriber appends, so lines from the previous case must be dropped first.
        errors.clear();
        EXPECT_EQ(SpriteAtlas::Load(name), nullptr) << name;
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
    }
}

TEST_F(SpriteAtlasResourceTest, CollectionsAreRegisteredOrLoadedOnceAndFindFramesAcrossTheirAtlases) {
    // Nothing was registered under this name, so the collection comes from the atlas resource. The
    // second call must return the same pointer, not a second copy.
    auto loaded = SpriteCollection::Get("atlases/ui");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(SpriteCollection::Get("atlases/ui"), loaded);
    EXPECT_NE(loaded->Find("icon"), nullptr);

    auto first = spritetest::MakeAtlas("first");
    auto second = SpriteAtlas::FromJson("second", R"({"frames": [{"name": "tile", "rect": [0, 0, 8, 8]},
        {"name": "extra", "rect": [8, 0, 8, 8]}]})",
                                        Image());
    // Both atlases need a "tile" for the precedence check below, while "extra" exists only in the
    // second and shows that the search goes on past the first.
    SpriteCollection::Register(std::make_shared<SpriteCollection>("common", std::vector{first, second}));
    auto common = SpriteCollection::Get("common");
    ASSERT_NE(common, nullptr);
    // The first atlas that has the frame wins.
    EXPECT_EQ(common->Find("tile"), first->Find("tile"));
    EXPECT_EQ(common->Find("extra"), second->Find("extra"));
    EXPECT_EQ(common->Find("nothing"), nullptr);

    EXPECT_EQ(SpriteCollection::Get("unknown"), nullptr);
    EXPECT_NE(errors.find("Sprite collection not found: unknown"), std::string::npos);
    // A registered collection has no resource behind it, so after a reset the name can no longer
    // be resolved.
    SpriteCollection::Reset();
    errors.clear();
    EXPECT_EQ(SpriteCollection::Get("common"), nullptr);
}

} // namespace
