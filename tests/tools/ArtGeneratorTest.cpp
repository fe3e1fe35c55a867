/*
 * Follows the game's art from recipe to loaded atlas: recipe JSON is parsed, drawn into an image
 * with a list of frames, written out as a frame table and read back by the sprite loader. Some
 * tests draw small inline recipes and probe single pixels or frame positions, so the expected
 * numbers can be worked out by hand. Others open the atlases lying in the assets folder and so
 * judge the built files without drawing them anew. The log and the assets root outlive a single
 * test, so the fixture resets both.
 */
#include "tools/art_generator/ArtGenerator.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/StoragePaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace engine;

const std::string kRecipes = BT_ART_DIR;
const std::string kFonts = BT_FONT_DIR;

// The 42 faces plus tile_94, tile_98 and tile_99 make 45 names; the count of distinct looks
// further down relies on that total, so a new frame has to be added in both places.
std::vector<std::string> TileFrameNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 42; ++i) {
        names.push_back("tile_" + std::to_string(i));
    }
    names.insert(names.end(), {"tile_94", "tile_98", "tile_99"});
    return names;
}

// Pixels of a tile's side: at the left and below the face.
std::vector<Color32> SidePixels(const Texture& image, const SpriteFrame& f) {
    // Each sample lies 4 pixels in from the frame's edge, so the side has to reach at least that
    // far; on a 150 x 208 frame they are (4, 104) and (75, 204), with y counted downwards.
    return {image.GetPixel(f.x + 4, f.y + f.height / 2), image.GetPixel(f.x + f.width / 2, f.y + f.height - 4)};
}

int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class ArtGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Reset();
        Log::SetEchoToStderr(false);
    }
    // TearDown runs even when an ASSERT has left the test early, so an assets root set by one test
    // does not reach the next.
    void TearDown() override {
        Log::Reset();
        StoragePaths::Reset();
    }
};

// The game numbers its tiles by suit; the font's block runs winds, dragons, characters, bamboos, circles, flowers,
// seasons. Every game tile must get its own glyph from the right run.
TEST_F(ArtGeneratorTest, TileFacesUseTheGamesOrderOfGlyphs) {
    std::string error;
    auto recipe = ArtRecipe::Load(kRecipes + "/tiles.json", &error);
    ASSERT_TRUE(recipe) << error;
    struct Run {
        int firstTile;
        std::uint32_t firstGlyph;
        int count;
    };
    // Each run maps consecutive tiles to consecutive glyphs: tile 12 is the third of the second
    // run, so it expects 0x1F007 + 2 = 0x1F009. The counts add up to 42 and the runs join without
    // gaps.
    const std::vector<Run> runs = {
        {1, 0x1F010, 9},  // bamboo 1-9
        {10, 0x1F007, 9}, // characters 1-9
        {19, 0x1F019, 9}, // circles 1-9
        {28, 0x1F000, 4}, // east, south, west, north
        {32, 0x1F004, 3}, // red, green, white dragon
        {35, 0x1F026, 4}, // spring, summer, autumn, winter
        {39, 0x1F022, 4}, // plum, orchid, bamboo, chrysanthemum
    };
    std::map<int, std::uint32_t> expected;
    for (const Run& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            expected[run.firstTile + i] = run.firstGlyph + static_cast<std::uint32_t>(i);
        }
    }
    std::map<int, std::uint32_t> actual;
    for (const TileFace& face : recipe->faces) {
        actual[face.tile] = face.glyph;
    }
    // The map keeps one entry per tile, so a tile listed twice would vanish in it; the size of the
    // raw list catches that.
    EXPECT_EQ(recipe->faces.size(), 42u);
    EXPECT_EQ(actual, expected);
}

TEST_F(ArtGeneratorTest, BuiltAtlasesLoadWithEveryFrameTheGameNames) {
    StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    auto tiles = SpriteAtlas::Load("atlases/tiles");
    ASSERT_NE(tiles, nullptr);
    for (const std::string& name : TileFrameNames()) {
        const SpriteDefinition* def = tiles->Find(name);
        ASSERT_NE(def, nullptr) << name;
        EXPECT_EQ(def->pixelSize(), Vector2(150, 208)) << name;
    }
    // A tile covers two by two board cells of 0.75 x 1.04 units.
    EXPECT_FLOAT_EQ(tiles->Find("tile_1")->size().x, 1.5f);
    EXPECT_FLOAT_EQ(tiles->Find("tile_1")->size().y, 2.08f);

    auto ui = SpriteAtlas::Load("atlases/ui");
    ASSERT_NE(ui, nullptr);
    for (const char* sliced :
         {"panel_light", "panel_dark", "button_green", "button_blue", "button_orange", "button_red", "button_grey"}) {
        const SpriteDefinition* def = ui->Find(sliced);
        ASSERT_NE(def, nullptr) << sliced;
        EXPECT_GT(def->frame.border.left, 0.0f) << sliced;
        EXPECT_GT(def->frame.border.top, 0.0f) << sliced;
    }
    for (const char* name : {"star_filled", "star_empty", "icon_heart", "icon_coin", "icon_hint", "icon_bomb",
                             "icon_shuffle", "icon_clock", "icon_pause", "icon_close", "icon_lock"}) {
        EXPECT_NE(ui->Find(name), nullptr) << name;
    }
}

// Every tile is raised: its side shows at the left and bottom, darker than an ivory or gold face, and the face-down
// tile has the same side as the faces. The 45 frames all look different.
TEST_F(ArtGeneratorTest, TilesShowThicknessAndDistinctFaces) {
    StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
    auto tiles = SpriteAtlas::Load("atlases/tiles");
    ASSERT_NE(tiles, nullptr);
    const Texture& image = *tiles->texture();
    std::set<std::vector<std::uint8_t>> looks;
    for (const std::string& name : TileFrameNames()) {
        const SpriteFrame& f = tiles->Find(name)->frame;
        const Color32 face = image.GetPixel(f.x + f.width / 2, f.y + 6);
        const std::vector<Color32> sides = SidePixels(image, f);
        for (const Color32 side : sides) {
            EXPECT_EQ(side.a, 255) << name;
            // tile_94 is the face-down tile: its top need not be lighter than its side, so its
            // side is compared with that of tile_1 below instead.
            if (name != "tile_94") {
                EXPECT_LT(Brightness(side), Brightness(face)) << name;
            }
        }
        if (name == "tile_94") {
            EXPECT_EQ(sides, SidePixels(image, tiles->Find("tile_1")->frame));
        }
        EXPECT_EQ(image.GetPixel(f.x + f.width - 2, f.y + f.height - 2).a, 0) << name << ": the corner is cut";
        // Every third pixel in both directions gives 50 x 70 samples of three bytes, 10500 in all,
        // for a 150 x 208 frame. A difference that falls wholly between the samples goes unseen.
        std::vector<std::uint8_t> look;
        for (int y = 0; y < f.height; y += 3) {
            for (int x = 0; x < f.width; x += 3) {
                const Color32 p = image.GetPixel(f.x + x, f.y + y);
                look.insert(look.end(), {p.r, p.g, p.b});
            }
        }
        looks.insert(std::move(look));
    }
    EXPECT_EQ(looks.size(), 45u);
}

TEST_F(ArtGeneratorTest, DrawingIsDeterministicAndFramesArePaddedApart) {
    const std::string json = R"({"atlas": "t", "maxWidth": 200, "padding": 3,
        "tile": {"size": [60, 80], "thickness": 6, "radius": 8, "face": "#F7F0DC", "side": "#C9B88E",
                 "edge": "#8F8468"},
        "faces": [{"tile": 1, "glyph": "U+1F010", "ink": "#1E7A3C"}, {"tile": 2, "glyph": "U+1F011", "ink": "#1E7A3C"}],
        "frames": [{"name": "heart", "kind": "icon", "shape": "heart", "size": [90, 40],
                    "colors": {"fill": "#E8414B", "detail": "#FFFFFF"}}]})";
    std::string error;
    auto recipe = ArtRecipe::Parse(json, &error);
    ASSERT_TRUE(recipe) << error;
    auto first = ArtGenerator::Draw(*recipe, kFonts, &error);
    ASSERT_TRUE(first) << error;
    auto second = ArtGenerator::Draw(*recipe, kFonts, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(first->image.pixels(), second->image.pixels());
    // Two tiles fit the first row of 200 pixels; the icon starts the next one.
    ASSERT_EQ(first->frames.size(), 3u);
    // Each frame is followed by 3 pixels of padding: the first tile spans 3 to 63, the second
    // starts at 66 and ends at 126, and the icon, 90 wide, would run from 129 to 219, beyond 200.
    // It moves down to y = 3 + 80 + 3 = 86.
    EXPECT_EQ(first->frames[0].x, 3);
    EXPECT_EQ(first->frames[1].x, 66);
    EXPECT_EQ(first->frames[2].x, 3);
    EXPECT_EQ(first->frames[2].y, 86);
    // The image shrinks to what is used and does not keep maxWidth: the tile row gives 126 + 3 =
    // 129 across, the icon row 86 + 40 + 3 = 129 down.
    EXPECT_EQ(first->image.width(), 129);
    EXPECT_EQ(first->image.height(), 129);
    std::string table = ArtGenerator::FrameTableJson(*first);
    // Only the frame table is under test here, so a blank texture of the image's size is enough.
    // tile_2 keeps the y of the top row; counted from the bottom it would be 129 - 3 - 80 = 46.
    auto atlas = SpriteAtlas::FromJson("t", table, std::make_shared<Texture>(129, 129), &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->Find("tile_2")->frame.y, 3);
}

// The prize wheel's sectors take its two colours by turns, bounded at every multiple of 45 degrees (counted
// anticlockwise from the right), inside a rim of the edge colour.
TEST_F(ArtGeneratorTest, TheWheelAlternatesEightSectorsInsideItsRim) {
    const std::string json = R"({"atlas": "w", "frames": [{"name": "wheel", "kind": "wheel", "size": [200, 200],
        "colors": {"fill": "#FF0000", "detail": "#0000FF", "edge": "#000000"}}]})";
    std::string error;
    auto recipe = ArtRecipe::Parse(json, &error);
    ASSERT_TRUE(recipe) << error;
    auto atlas = ArtGenerator::Draw(*recipe, kFonts, &error);
    ASSERT_TRUE(atlas) << error;
    const SpriteFrame& f = atlas->frames.front();
    // Turns an angle and a distance from the centre into a pixel. The sine is subtracted because
    // image rows run downwards. The casts cut towards zero: 22.5 degrees at 60 gives 55 right and
    // 22 up, pixel (155, 78) of the frame.
    const auto at = [&](float degrees, float radius) {
        const float a = degrees * 3.14159265f / 180.0f;
        return atlas->image.GetPixel(f.x + 100 + static_cast<int>(radius * std::cos(a)),
                                     f.y + 100 - static_cast<int>(radius * std::sin(a)));
    };
    for (int k = 0; k < 8; ++k) {
        // Adding 22.5 aims at the middle of sector k, as far as possible from the bounds to its
        // neighbours.
        const Color32 p = at(22.5f + 45.0f * static_cast<float>(k), 60.0f);
        if (k % 2 == 0) {
            EXPECT_GT(p.r, 150) << k;
            EXPECT_LT(p.b, 60) << k;
        } else {
            EXPECT_GT(p.b, 150) << k;
            EXPECT_LT(p.r, 60) << k;
        }
    }
    const Color32 rim = at(10.0f, 96.0f);
    // A fully transparent pixel could also sum to 0, so the alpha check is needed to prove that
    // the rim is drawn.
    EXPECT_EQ(rim.r + rim.g + rim.b, 0);
    EXPECT_EQ(rim.a, 255);
    // At 45 degrees a distance of 140 is 98 across and 98 up, pixel (198, 2): beyond the radius of
    // 100 and still inside the 200 x 200 frame.
    EXPECT_EQ(at(45.0f, 140.0f).a, 0) << "outside the wheel";
}

// A panel rounded by half its size is a disc (a badge); its corner bounds meet, which once stopped the generator.
TEST_F(ArtGeneratorTest, APanelRoundedByHalfItsSizeIsADisc) {
    const std::string json = R"({"atlas": "d", "frames": [{"name": "disc", "kind": "panel", "size": [56, 56],
        "radius": 28, "colors": {"fill": "#FF0000", "edge": "#FF0000"}}]})";
    std::string error;
    auto recipe = ArtRecipe::Parse(json, &error);
    ASSERT_TRUE(recipe) << error;
    auto atlas = ArtGenerator::Draw(*recipe, kFonts, &error);
    ASSERT_TRUE(atlas) << error;
    const SpriteFrame& f = atlas->frames.front();
    EXPECT_EQ(atlas->image.GetPixel(f.x + 28, f.y + 28).a, 255) << "the centre";
    // This pixel is 27 left of and 27 above the centre, about 38 away and so outside the radius of
    // 28; a square panel would be opaque there.
    EXPECT_EQ(atlas->image.GetPixel(f.x + 1, f.y + 1).a, 0) << "a corner outside the disc";
}

TEST_F(ArtGeneratorTest, FaultyRecipesFailWithTheirReason) {
    const std::string tile = R"("tile": {"size": [60, 80], "thickness": 6, "radius": 8, "face": "#F7F0DC",
                                         "side": "#C9B88E", "edge": "#8F8468"})";
    struct Case {
        std::string json;
        std::string error;
    };
    // The full text is compared, so a message reworded in the parser has to be changed here as
    // well. In the border case left 12 and right 12 add up to 24, more than the width of 20, while
    // bottom and top are 0.
    const std::vector<Case> cases = {
        {R"({"atlas": "a/b", "frames": []})", "the recipe needs an \"atlas\" name without '/', '\\' or '.'"},
        {R"({"atlas": "a", )" + tile + R"(, "faces": [{"tile": 1, "glyph": "1F010", "ink": "#000000"}]})",
         "face 0 (tile 1) needs a \"glyph\" like \"U+1F010\""},
        {R"({"atlas": "a", )" + tile +
             R"(, "faces": [{"tile": 1, "glyph": "U+1F010", "ink": "#000000"},
                            {"tile": 1, "glyph": "U+1F011", "ink": "#000000"}]})",
         "tile 1 has two faces"},
        {R"({"atlas": "a", "frames": [{"name": "p", "kind": "panel", "size": [20, 20], "colors": {"fill": "#FFF"}}]})",
         "frame \"p\" colour \"fill\": '#FFF' is not a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"atlas": "a", "frames": [{"name": "p", "kind": "panel", "size": [20, 20], "border": [12, 0, 12, 0],
             "colors": {"fill": "#FFFFFF", "edge": "#000000"}}]})",
         "frame \"p\" needs \"border\": [left, bottom, right, top] that fits the frame"},
        {R"({"atlas": "a", "frames": [{"name": "i", "kind": "icon", "shape": "moon", "size": [20, 20]}]})",
         "frame \"i\" needs a \"glyph\" or a \"shape\": heart, coin, hint, bomb, shuffle, clock, pause, close or lock"},
        {R"({"atlas": "a", "frames": [{"name": "b", "kind": "tile_back",
             "colors": {"back": "#000000", "pattern": "#FFFFFF"}}]})",
         "frame \"b\" is a tile: the recipe needs a \"tile\" style"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a case which sets no message cannot pass on the one
        // before it.
        std::string error;
        EXPECT_FALSE(ArtRecipe::Parse(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
    // A glyph the symbols font lacks is found when drawing.
    std::string error;
    auto recipe = ArtRecipe::Parse(
        R"({"atlas": "a", )" + tile + R"(, "faces": [{"tile": 7, "glyph": "U+E000", "ink": "#000000"}]})", &error);
    // Parsing must accept U+E000: Parse is not given the font folder, so it can judge only how the
    // glyph is written. The frame name tile_7 in the message below is formed from the tile number.
    ASSERT_TRUE(recipe) << error;
    EXPECT_FALSE(ArtGenerator::Draw(*recipe, kFonts, &error));
    EXPECT_EQ(error, "frame \"tile_7\": font NotoSansSymbols2-Regular.ttf has no glyph U+E000");
}

} // namespace
