/*
 * Checks the recolouring of text meshes from top to bottom. The fixture builds a stream of two
 * characters with six vertices each, and `ModifyMesh` changes that stream in place. Two colours
 * recolour the existing vertices, while each further colour splits a character into one more band.
 * Fewer than two colours empty the stream, and the multiply option blends with the colour already
 * there.
 */
#include "foundation/TextGradient.h"

#include "FoundationFixture.h"
#include "VertexStreamSupport.h"
#include "engine/core/GameObject.h"

using engine::Color;
using engine::Color32;
using engine::VertexStream;
using foundationtest::AddCharacter;

namespace {

class TextGradientTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        gradient = engine::GameObject::Create("label")->AddComponent<TextGradient>();
        AddCharacter(stream, 0.0f, 0.0f);
        AddCharacter(stream, 12.0f, 0.0f);
    }
    TextGradient* gradient = nullptr;
    VertexStream stream;
};

} // namespace

TEST_F(TextGradientTest, TwoColoursRecolourTopAndBottomWithoutNewVertices) {
    // `ModifyMesh` edits the stream it is given, so the positions have to be copied first to show
    // that they did not move.
    const VertexStream before = stream;
    gradient->colors = {Color::red(), Color::blue()};
    gradient->ModifyMesh(stream);
    ASSERT_EQ(stream.size(), 12);
    for (int i = 0; i < stream.size(); ++i) {
        const engine::UIVertex& v = stream.vertices()[static_cast<std::size_t>(i)];
        EXPECT_EQ(v.position, before.vertices()[static_cast<std::size_t>(i)].position);
        EXPECT_EQ(v.color, v.position.y > 0.0f ? Color32(255, 0, 0) : Color32(0, 0, 255)) << i;
    }
}

TEST_F(TextGradientTest, ThreeColoursMakeTwoBandsMeetingAtHalfHeightInTheMiddleColour) {
    gradient->colors = {Color::red(), Color::green(), Color::blue()};
    gradient->ModifyMesh(stream);
    ASSERT_EQ(stream.size(), 24) << "two bands of six vertices per character";
    const auto& v = stream.vertices();
    // The first character's upper band, then its lower one.
    const float ys[] = {20, 20, 10, 10, 10, 20, 10, 10, 0, 0, 0, 10};
    // The characters are 20 units high, so with three colours the middle one falls at 10, where
    // both bands use green.
    const Color32 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    const Color32 colours[] = {red, red, green, green, green, red, green, green, blue, blue, blue, green};
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(v[static_cast<std::size_t>(i)].position.y, ys[i]) << i;
        EXPECT_EQ(v[static_cast<std::size_t>(i)].color, colours[i]) << i;
    }
    // The new edge vertices are halfway in their texture coordinates too.
    EXPECT_EQ(v[2].uv0, engine::Vector2(1.0f, 0.5f));
    EXPECT_EQ(v[2].uv1, engine::Vector2(2.0f, 1.0f));
    // Index 14 is the third vertex of the second character, on its right edge: 12 + 10 = 22.
    EXPECT_FLOAT_EQ(v[14].position.x, 22.0f) << "the second character's bands keep its place";
}

TEST_F(TextGradientTest, FewerThanTwoColoursLeaveNothingToDraw) {
    for (const std::vector<Color>& colours : {std::vector<Color>{}, std::vector<Color>{Color::red()}}) {
        // Works on a copy, since the call empties the stream it gets.
        VertexStream s = stream;
        gradient->colors = colours;
        gradient->ModifyMesh(s);
        EXPECT_TRUE(s.empty()) << colours.size();
    }
}

TEST_F(TextGradientTest, MultiplyingTakesWholeNumberProductsOverTheTextColour) {
    for (engine::UIVertex& v : stream.vertices()) {
        v.color = Color32(255, 128, 255, 255);
    }
    gradient->colors = {Color::white(), Color(1.0f, 0.0f, 0.0f, 0.5f)};
    gradient->MultiplyTextColor = true;
    gradient->ModifyMesh(stream);
    // Products are divided by 256 and cut down, so even white over white loses one: 255 x 255 /
    // 256 = 254. Green goes from 128 to 127.
    EXPECT_EQ(stream.vertices()[0].color, Color32(254, 127, 254, 254));
    EXPECT_EQ(stream.vertices()[4].color, Color32(254, 0, 0, 127)) << "128 alpha: 255 x 128 / 256";
}
