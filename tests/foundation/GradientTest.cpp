/*
 * Checks that Gradient recolours a mesh by vertex height, from the bottom colour at the lowest y
 * to the top colour at the highest. It uses no fixture, so it resets the engine itself at both
 * ends.
 */
#include "foundation/Gradient.h"

#include "FoundationFixture.h"
#include "VertexStreamSupport.h"
#include "engine/core/GameObject.h"

using engine::Color32;
using engine::VertexStream;

TEST(GradientTest, VerticesTakeTheColourOfTheirHeightBetweenBottomAndTop) {
    engine::Engine::Reset();
    auto* gradient = engine::GameObject::Create("panel")->AddComponent<KWCommon::Gradient>();
    gradient->bottomColor = Color32(0, 200, 10, 255);
    gradient->topColor = Color32(255, 100, 11, 0);
    VertexStream stream;
    foundationtest::AddCharacter(stream, 0, -5, 10, 20); // y from -5 to 15
    engine::UIVertex middle;
    // Height 5 lies halfway between -5 and 15: (5 + 5) / 20 = 0.5.
    middle.position = {3, 5, 0};
    for (int i = 0; i < 3; ++i) {
        stream.Add(middle);
    }
    gradient->ModifyMesh(stream);
    for (const engine::UIVertex& v : stream.vertices()) {
        // Exact comparison works because these heights are whole numbers that a float holds
        // exactly.
        if (v.position.y == 15.0f) {
            EXPECT_EQ(v.color, gradient->topColor);
        } else if (v.position.y == -5.0f) {
            EXPECT_EQ(v.color, gradient->bottomColor);
        } else {
            // Red 127.5 becomes 127, green is exactly 150, blue 10.5 becomes 10 and alpha 127.5
            // becomes 127.
            EXPECT_EQ(v.color, Color32(127, 150, 10, 127)) << "halfway, each channel's fraction dropped";
        }
    }

    // A flat mesh has no height to spread over: everything takes the bottom colour.
    VertexStream flat;
    for (int i = 0; i < 3; ++i) {
        engine::UIVertex v;
        v.position = {static_cast<float>(i), 2.0f, 0.0f};
        flat.Add(v);
    }
    gradient->ModifyMesh(flat);
    for (const engine::UIVertex& v : flat.vertices()) {
        EXPECT_EQ(v.color, gradient->bottomColor);
    }
    engine::Engine::Reset();
}
