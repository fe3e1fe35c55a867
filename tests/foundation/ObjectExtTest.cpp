/*
 * Checks reading and writing a colour through a member name given as text. Sprites, text meshes
 * and materials share the IColorTarget interface, so one loop covers all three. Bad names, null
 * targets and unsuitable types must log an error and leave the target as it was.
 */
#include "foundation/ObjectExt.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "tests/foundation/FoundationFixture.h"

namespace {

using foundationtest::FoundationTest;
using Kelpwise::ObjectExt;
using ObjectExtTest = FoundationTest;

TEST_F(ObjectExtTest, ColourByNameOnSpritesTextsAndMaterials) {
    engine::GameObject* object = engine::GameObject::Create("tinted");
    engine::Sprite* sprite = object->AddComponent<engine::Sprite>();
    engine::TextMesh* text = engine::GameObject::Create("label")->AddComponent<engine::TextMesh>();
    engine::Material material;
    engine::IColorTarget* targets[] = {sprite, text, &material};

    for (engine::IColorTarget* target : targets) {
        EXPECT_TRUE(ObjectExt::HasProperty(target, "color"));
        engine::Color c = ObjectExt::GetPropValue<engine::Color>(target, "color");
        // Only the alpha of the copy changes. The target keeps its own colour until the copy is
        // written back, and then shows the default white with alpha 0.4.
        c.a = 0.4f;
        ObjectExt::SetPropValue(target, "color", c);
        EXPECT_EQ(target->GetColor(), engine::Color(1, 1, 1, 0.4f));
        // Color32 channels run from 0 to 255 and Color channels from 0 to 1, so 255 arrives as 1.
        ObjectExt::SetFieldValue(target, "color", engine::Color32(255, 0, 0, 255));
        EXPECT_EQ(target->GetColor(), engine::Color(1, 0, 0, 1));
    }
    // The same conversion the other way: red 1 reads back as 255.
    EXPECT_EQ(ObjectExt::GetPropValue<engine::Color32>(sprite, "color").r, 255);
    EXPECT_EQ(Count(engine::LogLevel::Error), 0);
}

TEST_F(ObjectExtTest, UnknownMembersAndMissingObjectsAreLoggedAndChangeNothing) {
    engine::Material material;
    material.SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(ObjectExt::HasProperty(&material, "alpha"));
    EXPECT_FALSE(ObjectExt::HasProperty(nullptr, "color"));
    // Names are case sensitive, so "Color" is unknown and the read gives a default colour.
    EXPECT_EQ(ObjectExt::GetPropValue<engine::Color>(&material, "Color"), engine::Color());
    ObjectExt::SetPropValue(&material, "alpha", engine::Color(1, 0, 0, 0));
    ObjectExt::SetPropValue(static_cast<engine::IColorTarget*>(nullptr), "color", engine::Color(1, 0, 0, 0));
    EXPECT_EQ(ObjectExt::GetPropValue<int>(&material, "color"), 0); // no conversion from a colour
    EXPECT_EQ(material.GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
    // The two failed reads and two failed writes log one error each. HasProperty only answers
    // false, so the first line is about "Color".
    ASSERT_EQ(Count(engine::LogLevel::Error), 4);
    EXPECT_EQ(lines.front().second, "TavenorError：ObjectExt: the object has no member \"Color\"");
}

} // namespace
