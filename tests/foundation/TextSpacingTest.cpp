/*
 * Checks how extra letter spacing shifts the characters of a text mesh. `ModifyMesh` finds the
 * lines by the height of the characters and spreads each line around the alignment of the text
 * component beside it, so a line keeps its left edge, centre or right edge. Tests build a stream
 * character by character, copy it, run the call and compare the x offsets.
 */
#include "foundation/TextSpacing.h"

#include "FoundationFixture.h"
#include "VertexStreamSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using engine::TextAnchor;
using engine::VertexStream;
using foundationtest::AddCharacter;
using foundationtest::Xs;

namespace {

class TextSpacingTest : public foundationtest::FoundationTest {
protected:
    // The x offset each character of the stream got (from its first vertex), and that all six moved alike.
    static std::vector<float> Offsets(const VertexStream& before, const VertexStream& after) {
        std::vector<float> out;
        const std::vector<float> x0 = Xs(before);
        const std::vector<float> x1 = Xs(after);
        // A character is six vertices in a row. The first gives its offset and the other five must
        // match it, or the glyph would be distorted.
        for (std::size_t i = 0; i < x0.size(); i += 6) {
            out.push_back(x1[i] - x0[i]);
            for (std::size_t k = 1; k < 6; ++k) {
                EXPECT_FLOAT_EQ(x1[i + k] - x0[i + k], x1[i] - x0[i]);
            }
        }
        return out;
    }
};

} // namespace

TEST_F(TextSpacingTest, LinesMoveApartAroundTheirAlignment) {
    struct Case {
        TextAnchor alignment;
        int characters;
        std::vector<float> offsets;
    };
    // A character's offset is its index times the spacing, less a share of the whole widening:
    // none for left, half for centre, all for right. Four centred characters at spacing 2 widen by
    // 6, so the first moves by -3. Three on the right widen by 4, so the first moves by -4.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 3, {0, 2, 4}},         {TextAnchor::MiddleLeft, 1, {0}},
        {TextAnchor::MiddleCenter, 4, {-3, -1, 1, 3}}, {TextAnchor::LowerCenter, 3, {-2, 0, 2}},
        {TextAnchor::UpperRight, 3, {-4, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Drops the label of the previous case before a new one is made.
        engine::Engine::Reset();
        auto* object = engine::GameObject::Create("label");
        object->AddComponent<engine::Text>()->SetAlignment(c.alignment);
        auto* spacing = object->AddComponent<TextSpacing>();
        spacing->Spacing = 2.0f;
        VertexStream stream;
        for (int i = 0; i < c.characters; ++i) {
            AddCharacter(stream, 12.0f * static_cast<float>(i), 0.0f);
        }
        const VertexStream before = stream;
        spacing->ModifyMesh(stream);
        EXPECT_EQ(Offsets(before, stream), c.offsets);
    }
}

TEST_F(TextSpacingTest, ALineBreaksWhereACharacterSitsAFontSizeLower) {
    auto* object = engine::GameObject::Create("label");
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(20);
    text->SetAlignment(TextAnchor::UpperCenter);
    auto* spacing = object->AddComponent<TextSpacing>();
    spacing->Spacing = 1.0f;
    VertexStream stream;
    // Two characters, then three on a line 19 units lower (a font size less one), then one raised by less.
    AddCharacter(stream, 0, 0);
    AddCharacter(stream, 12, 0);
    AddCharacter(stream, 0, -19);
    AddCharacter(stream, 12, -19);
    // This one sits 2 units above its neighbours, which is too little to start a line, so it
    // counts as the third character of the second one.
    AddCharacter(stream, 24, -17);
    const VertexStream before = stream;
    spacing->ModifyMesh(stream);
    // Each line is centred by itself: two characters move by half a unit either way, three by -1,
    // 0 and 1.
    EXPECT_EQ(Offsets(before, stream), (std::vector<float>{-0.5f, 0.5f, -1.0f, 0.0f, 1.0f}));
}

TEST_F(TextSpacingTest, WithoutATextNothingMovesAndTheLackIsLogged) {
    auto* spacing = engine::GameObject::Create("plain")->AddComponent<TextSpacing>();
    spacing->Spacing = 3.0f;
    VertexStream stream;
    AddCharacter(stream, 0, 0);
    AddCharacter(stream, 12, 0);
    const std::vector<float> before = Xs(stream);
    spacing->ModifyMesh(stream);
    EXPECT_EQ(Xs(stream), before);
    ASSERT_EQ(Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(lines.back().second, "Missing Text component");

    VertexStream empty;
    // The object still has no text component, so a second error would appear if the empty stream
    // were not checked first.
    spacing->ModifyMesh(empty);
    EXPECT_EQ(Count(engine::LogLevel::Error), 1) << "an empty mesh is left alone before the text is looked for";
}
