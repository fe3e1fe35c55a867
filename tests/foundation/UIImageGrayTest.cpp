/*
 * Checks that a grey image draws with a material on the grey shader, keeping the colour of the one
 * it was given and leaving that one's shader alone.
 */
#include "foundation/UIImageGray.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shader.h"

TEST(UIImageGrayTest, DrawsWithACopyOfItsMaterialOnTheGreyShader) {
    // There is no fixture here, so the test clears the engine itself, before and after.
    engine::Engine::Reset();
    auto* image = engine::GameObject::Create("icon")->AddComponent<UIImageGray>();
    const engine::Shader* grey = engine::Shader::Find("UI_Shader/ZGUI/ImageGray");
    ASSERT_NE(grey, nullptr);

    auto plain = image->materialForRendering();
    ASSERT_NE(plain, nullptr) << "a default material when none is set";
    EXPECT_EQ(plain->shader(), grey);

    auto own = std::make_shared<engine::Material>();
    own->SetColor(engine::Color::red());
    image->SetMaterial(own);
    auto drawn = image->materialForRendering();
    EXPECT_EQ(drawn->shader(), grey);
    EXPECT_EQ(drawn->color(), engine::Color::red());
    EXPECT_EQ(own->shader(), engine::Shader::Default()) << "the image's own material is left as it was";
    engine::Engine::Reset();
}
