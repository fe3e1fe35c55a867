// The achievement banner: its title on one line, its colours reset, its shine started and cleared.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "quests/QuestBanner.h"
#include "quests/QuestBannerLayout.h"
#include "quests/RiZadezadQuest.h"

namespace {

// The smallest quest a banner can show. Only the title matters, as it carries the line break that
// the banner has to turn into a space; the other answers are fixed fillers and tracking does
// nothing.
class TitledQuest : public RiZadezadQuest {
public:
    int GroupIndex() const override { return 1; }
    int Index() const override { return 0; }
    std::string Title() const override { return "Hushaby baby, go to\nsleep now."; }
    std::string Description() const override { return ""; }
    std::string RewardItemName() const override { return "coin"; }
    int RewardCount() const override { return 5; }
    std::string ID() const override { return "t"; }
    void BeginTracking() override {}
    void EndTracking() override {}
};

TEST(QuestBannerTest, InitShowsTheTitleOnOneLineWithFreshColoursAndTheShineStartsAndClears) {
    // Engine and log are global, so the test starts from a reset engine and resets both again at
    // the end.
    engine::Engine::Reset();
    engine::Log::SetEchoToStderr(false);
    // Instantiate looks the template up by name, so it has to be registered first.
    RegisterQuestBannerTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(QuestBanner::kTemplateName);
    ASSERT_NE(object, nullptr);
    auto* banner = object->GetComponent<QuestBanner>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->questTitle && banner->unlocked && banner->iconBG && banner->shine);

    // Both alphas are set to a wrong 0.2 beforehand, so the later checks pass only if Init really
    // resets them.
    banner->questTitle->SetColor({1.0f, 1.0f, 1.0f, 0.2f});
    banner->unlocked->SetColor({1.0f, 1.0f, 1.0f, 0.2f});
    engine::GameObject* quests = engine::GameObject::Create("Quests");
    banner->Init(*quests->AddComponent<TitledQuest>());

    EXPECT_EQ(banner->questTitle->text(), "Hushaby baby, go to sleep now.");
    EXPECT_FLOAT_EQ(banner->questTitle->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(banner->unlocked->GetColor().a, 0.88f);
    const engine::Color icon = banner->iconBG->GetColor();
    // The tolerance of 0.0001 is far below one 8-bit colour step (1/255, about 0.0039), so a
    // channel off by a single step fails.
    EXPECT_NEAR(icon.r, 119 / 255.0f, 1e-4f);
    EXPECT_NEAR(icon.g, 77 / 255.0f, 1e-4f);
    EXPECT_NEAR(icon.b, 18 / 255.0f, 1e-4f);
    EXPECT_NEAR(icon.a, 38 / 255.0f, 1e-4f);

    const auto effects = banner->shine->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(effects.size(), 2u);
    banner->PlayBannerEffect();
    for (const engine::ParticleSystem* effect : effects)
        EXPECT_TRUE(effect->isPlaying());
    // Playing alone does not prove that particles appear; the engine has to advance before the
    // count can rise.
    engine::Engine::Step(10);
    EXPECT_GT(effects[0]->particleCount(), 0);
    banner->StopBannerEffect();
    // No step runs between the stop and this check, so stopping must remove the live particles at
    // once instead of letting them fade out.
    for (const engine::ParticleSystem* effect : effects)
        EXPECT_EQ(effect->particleCount(), 0);
    engine::Engine::Reset();
    engine::Log::Reset();
}

} // namespace
