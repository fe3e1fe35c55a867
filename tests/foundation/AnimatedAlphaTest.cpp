/*
 * Steps the engine with an AnimatedAlpha beside a sprite and checks that the sprite ends up white,
 * with the component's alpha in the fourth channel.
 */
#include "foundation/AnimatedAlpha.h"

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"

TEST(AnimatedAlphaTest, TheAlphaReachesTheSpriteWhenEnabledAndAfterEachFrame) {
    engine::Engine::Reset();
    auto* object = engine::GameObject::Create("glow");
    auto* sprite = object->AddComponent<engine::Sprite>();
    sprite->SetColor(engine::Color::red());
    auto* alpha = object->AddComponent<AnimatedAlpha>();
    // Red was set first, so white here shows that enabling overwrites the whole colour before any
    // Step runs.
    EXPECT_EQ(sprite->color(), engine::Color::white()) << "applied at once on enable";

    alpha->alpha = 0.25f;
    engine::Engine::Step();
    EXPECT_EQ(sprite->color(), engine::Color(1.0f, 1.0f, 1.0f, 0.25f));

    // Without a sprite it does nothing.
    auto* bare = engine::GameObject::Create("bare")->AddComponent<AnimatedAlpha>();
    bare->alpha = 0.5f;
    engine::Engine::Step();
    engine::Engine::Reset();
}
