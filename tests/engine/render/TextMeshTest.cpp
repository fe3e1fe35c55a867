/*
 * Checks how TextMesh turns laid out text into coloured, textured vertices, and how it passes them
 * through the mesh modifiers on its object. Text goes from the pixel layout to a stream of six
 * vertices per character at 100 pixels per unit, then through the active modifiers, and
 * BuildGeometry hands the result to drawing together with the font's glyph atlas. The atlas is
 * shared state that can be replaced as glyphs are added, so texture coordinates hold only for the
 * atlas they were computed from. Sizes are compared with SDL2_ttf on the same font file.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/IMeshModifier.h"
#include "engine/render/Screen.h"
#include "engine/storage/StoragePaths.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {

using engine::Color32;
using engine::TextMesh;
using engine::VertexStream;

// Moves every vertex right by one unit.
class ShiftModifier : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(VertexStream& stream) override {
        for (auto& v : stream.vertices()) {
            v.position.x += 1.0f;
        }
    }
};

// Adds a black copy of every character (a shadow) before the characters.
class ShadowModifier : public engine::Behaviour, public engine::IMeshModifier {
public:
    void ModifyMesh(VertexStream& stream) override {
        // The copy is needed because vector::insert must not be given a range from the vector it
        // inserts into. The stream ends up twice as long, with the shadow in the first half.
        std::vector<engine::UIVertex> shadow = stream.vertices();
        for (auto& v : shadow) {
            v.color = Color32(0, 0, 0, 255);
        }
        stream.vertices().insert(stream.vertices().begin(), shadow.begin(), shadow.end());
    }
};

class TextMeshTest : public ::testing::Test {
protected:
    // The assets root is set before the text gets its font. Size 40 matches the size SdlSize opens
    // the reference font at, so changing one means changing the other.
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::Reset();
        engine::Graphics::Reset();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Error) {
                errors += std::string(text) + "\n";
            }
        });
        text = engine::GameObject::Create("label")->AddComponent<TextMesh>();
        text->SetFontSize(40);
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Graphics::Reset();
        engine::Font::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }
    // Opens the font anew on each call and pairs TTF_Init with TTF_Quit. SDL2_ttf counts these
    // calls, so the pair leaves other users of the library undisturbed.
    static engine::Font::Size SdlSize(const std::string& s) {
        TTF_Init();
        TTF_Font* f = TTF_OpenFont(BT_ASSETS_DIR "/fonts/NotoSans-Regular.ttf", 40);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        TTF_CloseFont(f);
        TTF_Quit();
        return {w, h};
    }

    TextMesh* text = nullptr;
    std::string errors;
};

TEST_F(TextMeshTest, SixVerticesPerCharacterInQuadOrder) {
    text->SetText("Hi yo");
    const VertexStream stream = text->GetVertexStream();
    // The space counts as a character and gets its own quad, so "Hi yo" has 5 * 6 = 30 vertices.
    ASSERT_EQ(text->characterCount(), 5);
    ASSERT_EQ(stream.size(), 5 * VertexStream::kVerticesPerCharacter);
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        const engine::Rect r = text->layout().characters()[c].rect;
        const auto& v = stream.vertices();
        const int b = c * VertexStream::kVerticesPerCharacter;
        // top-left, top-right, bottom-right, bottom-right, bottom-left, top-left; 100 pixels per unit.
        const engine::Vector2 corners[6] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()},
                                            {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(v[b + i].position.x, corners[i].x / 100, 1e-6);
            EXPECT_NEAR(v[b + i].position.y, corners[i].y / 100, 1e-6);
        }
        // Texture coordinates grow to the right and upwards: vertex 1 is the top-right corner and
        // vertex 4 the bottom-left one.
        EXPECT_LT(v[b + 0].uv0.x, v[b + 1].uv0.x);
        EXPECT_GT(v[b + 0].uv0.y, v[b + 4].uv0.y);
    }
}

TEST_F(TextMeshTest, GlyphAtlasHoldsTheCharactersItDraws) {
    text->SetText("H ");
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    const engine::DrawList frame = engine::Graphics::BuildDrawList();
    const auto items = frame.Find("label");
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0]->texture, nullptr);
    EXPECT_EQ(items[0]->vertices.size(), 12u);
    // Ink somewhere in the H's box, none in the space's.
    const engine::Texture& atlas = *items[0]->texture;
    // Counts the pixels with any opacity inside a glyph's box, which is given in atlas pixels.
    // That makes sense only if the font fetched below is the one whose atlas the label was drawn
    // with.
    auto coverage = [&atlas](const engine::Font::Glyph& g) {
        int ink = 0;
        for (int y = g.y; y < g.y + g.height; ++y) {
            for (int x = g.x; x < g.x + g.width; ++x) {
                ink += atlas.GetPixel(x, y).a > 0 ? 1 : 0;
            }
        }
        return ink;
    };
    auto font = engine::Font::Get(engine::Font::kDefaultFont, 40);
    EXPECT_GT(coverage(font->GetGlyph(U'H')), 100);
    EXPECT_EQ(coverage(font->GetGlyph(U' ')), 0);
    // The box is as wide as SDL2_ttf measures the character, not merely as wide as its ink.
    EXPECT_EQ(font->GetGlyph(U'H').width, SdlSize("H").width);
}

TEST_F(TextMeshTest, GlyphAtlasGrowsKeepingItsGlyphsAndTextsFollowIt) {
    text->SetText("H");
    ASSERT_EQ(text->characterCount(), 1);
    auto font = engine::Font::Get(engine::Font::kDefaultFont, 40);
    const auto small = font->texture();
    const engine::Font::Glyph h = font->GetGlyph(U'H');
    // The pixels are copied before more glyphs are added, so the comparison does not depend on
    // what becomes of the first atlas.
    const std::vector<engine::Color32> inkBefore = [&] {
        std::vector<engine::Color32> ink;
        for (int y = h.y; y < h.y + h.height; ++y) {
            for (int x = h.x; x < h.x + h.width; ++x) {
                ink.push_back(small->GetPixel(x, y));
            }
        }
        return ink;
    }();
    // Read before the atlas grows, because the coordinates are fractions of its current size.
    const engine::Vector2 uvBefore = text->GetVertexStream().vertices()[VertexStream::BottomRight].uv0;
    // Enough glyphs to outgrow the first atlas.
    for (char32_t c = U'A'; c < U'A' + 300; ++c) {
        font->GetGlyph(c);
    }
    const auto grown = font->texture();
    ASSERT_NE(grown, small);
    EXPECT_GT(grown->width() * grown->height(), small->width() * small->height());
    std::size_t i = 0;
    for (int y = h.y; y < h.y + h.height; ++y) {
        for (int x = h.x; x < h.x + h.width; ++x) {
            // Growing keeps each glyph at its old pixel position, so the box h fetched earlier
            // still finds the same ink in the larger atlas.
            ASSERT_EQ(grown->GetPixel(x, y), inkBefore[i++]) << x << "," << y;
        }
    }
    // The same glyph box, in coordinates of the larger atlas.
    const engine::Vector2 uvAfter = text->GetVertexStream().vertices()[VertexStream::BottomRight].uv0;
    // A glyph edge at pixel x has the coordinate x / width: if the width doubles, the coordinate
    // halves. The text was not set again, so the stream must pick up the new atlas by itself.
    EXPECT_FLOAT_EQ(uvAfter.x, uvBefore.x * small->width() / grown->width());
    engine::RenderGeometry drawn;
    text->BuildGeometry(drawn);
    EXPECT_EQ(drawn.texture, grown);
}

TEST_F(TextMeshTest, ColourAndGradientColourTheTopsAndBottoms) {
    text->SetText("ab");
    text->SetColor({1, 0, 0, 1});
    text->SetColor2({0, 0, 1, 0.5f});
    for (bool gradient : {false, true}) {
        SCOPED_TRACE(gradient);
        text->SetUseGradient(gradient);
        const VertexStream stream = text->GetVertexStream();
        // Without the gradient the second colour has no effect. With it, the bottom vertices take
        // that colour, whose alpha of 0.5 becomes 128.
        const Color32 bottom = gradient ? Color32(0, 0, 255, 128) : Color32(255, 0, 0, 255);
        for (int i = 0; i < stream.size(); ++i) {
            const int corner = i % VertexStream::kVerticesPerCharacter;
            const bool top =
                corner == VertexStream::TopLeft || corner == VertexStream::TopRight || corner == VertexStream::TopLeft2;
            EXPECT_EQ(stream.vertices()[i].color, top ? Color32(255, 0, 0, 255) : bottom) << i;
        }
    }
    engine::IColorTarget* target = text;
    // The gradient is still on here, but vertex 0 is a top corner and so shows the first colour.
    target->SetColor({0, 1, 0, 1});
    EXPECT_EQ(text->GetVertexStream().vertices()[0].color, Color32(0, 255, 0, 255));
}

TEST_F(TextMeshTest, ActiveModifiersChangeTheStreamInComponentOrder) {
    text->SetText("ab");
    // Taken before a modifier is added and held by value, so it stays the baseline for the
    // comparisons below.
    const VertexStream plain = text->GetVertexStream();
    auto* shift = text->gameObject()->AddComponent<ShiftModifier>();
    text->gameObject()->AddComponent<ShadowModifier>();
    const VertexStream modified = text->GetVertexStream();
    ASSERT_EQ(modified.size(), 2 * plain.size());
    for (int i = 0; i < plain.size(); ++i) {
        // Shifted first, then copied: the shadow sits on the shifted characters.
        EXPECT_FLOAT_EQ(modified.vertices()[i].position.x, plain.vertices()[i].position.x + 1);
        EXPECT_EQ(modified.vertices()[i].color, Color32(0, 0, 0, 255));
        EXPECT_FLOAT_EQ(modified.vertices()[plain.size() + i].position.x, plain.vertices()[i].position.x + 1);
    }
    engine::RenderGeometry drawn;
    text->BuildGeometry(drawn);
    EXPECT_EQ(drawn.vertices.size(), modified.vertices().size());

    // Only the shift is switched off. The shadow still runs, so vertex 0 now belongs to a shadow
    // copy at the unshifted place.
    shift->SetEnabled(false);
    EXPECT_FLOAT_EQ(text->GetVertexStream().vertices()[0].position.x, plain.vertices()[0].position.x);
    // The text's own stream is untouched by the modifiers.
    text->gameObject()->SetActive(false);
    // An inactive object can still be asked for its stream, which is back to 12 vertices for two
    // characters because neither modifier is active.
    EXPECT_EQ(text->GetVertexStream().size(), plain.size());
}

TEST_F(TextMeshTest, PreferredSizesInLocalUnits) {
    text->SetText("one two three");
    const engine::Font::Size one = SdlSize("one two three");
    EXPECT_FLOAT_EQ(text->preferredWidth(), one.width / 100.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), one.height / 100.0f);
    // Wrapping changes the height, not the width the text asks for.
    text->SetMaxWidth(static_cast<float>(SdlSize("one two").width));
    EXPECT_FLOAT_EQ(text->preferredWidth(), one.width / 100.0f);
    EXPECT_EQ(text->layout().lines().size(), 2u);
    EXPECT_GT(text->preferredHeight(), one.height / 100.0f);
}

TEST_F(TextMeshTest, FontThatDoesNotOpenDrawsNothingAndIsLoggedOnce) {
    text->SetText("lost");
    text->SetFont("fonts/Missing.ttf");
    engine::RenderGeometry out;
    text->BuildGeometry(out);
    // Building twice gives a repeated failure the chance to be logged again; the first and last
    // match being the same shows that it was not.
    text->BuildGeometry(out);
    EXPECT_TRUE(out.vertices.empty());
    EXPECT_EQ(text->preferredWidth(), 0.0f);
    EXPECT_NE(errors.find("fonts/Missing.ttf does not open"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("does not open"), errors.rfind("does not open"));
    // A size below 1 is reported with its own message and gives a height of 0, just as the missing
    // font gave a width of 0.
    text->SetFontSize(0);
    EXPECT_EQ(text->preferredHeight(), 0.0f);
    EXPECT_NE(errors.find("size 0 is below 1"), std::string::npos);
}

} // namespace
