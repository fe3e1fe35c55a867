// Pooled effects and mascots are copies of templates: each copy takes the settings of its original, none of its
// playback.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::GameObject;

using AnimCloneTest = animtest::AnimFixture;

// The original is copied in mid-play with its values moved away from the declared ones, so
// anything carried over from its playback would show in the copy.
TEST_F(AnimCloneTest, CopiesTakeSettingsNotPlayback) {
    GameObject* original = GameObject::Create("GoldMatch");
    auto* ps = original->AddComponent<engine::ParticleSystem>();
    ps->SetDuration(0.5f);
    ps->SetLoop(true);
    ps->SetStartLifetime(0.25f, 0.75f);
    // With no steady emission the burst is the only source, so the count is exactly 3.
    ps->SetEmissionRate(0.0f);
    ps->AddBurst(0.0f, 3);
    auto* animator = original->AddComponent<engine::Animator>();
    animator->AddState("Idle", 1.0f, true);
    animator->AddState("Close", 0.2f, false);
    animator->AddTrigger("close");
    animator->AddFloat("speed", 1.0f);
    animator->AddAnyStateTransition("Close").OnTrigger("close");
    auto* animation = original->AddComponent<engine::Animation>();
    auto clip = std::make_shared<AnimationClip>(
        "show", std::vector{AnimationTrack::Scale().AddKey(0.0f, 0.0f).AddKey(0.5f, 1.0f)});
    animation->AddClip(clip);
    // At double speed the half-second clip ends after 0.25 s, so the original's callback has run
    // once before the copy is made.
    animation->SetSpeed(2.0f);
    int originalEnds = 0;
    animation->SetEndCallback([&](const std::string&) { ++originalEnds; });

    ps->Play();
    // 3 against the declared 1, and "Close" against the first state "Idle": the copy must come up
    // with the declared side of both.
    animator->SetFloat("speed", 3.0f);
    animator->Play("Close");
    animation->Play();
    Run(0.25f);
    ASSERT_EQ(ps->particleCount(), 3);

    GameObject* copy = engine::Instantiate(original);
    auto* cps = copy->GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(cps->isPlaying());
    EXPECT_EQ(cps->particleCount(), 0);
    EXPECT_FLOAT_EQ(cps->duration(), 0.5f);
    EXPECT_TRUE(cps->loop());
    EXPECT_FLOAT_EQ(cps->startLifetimeMin(), 0.25f);
    EXPECT_FLOAT_EQ(cps->startLifetimeMax(), 0.75f);
    ASSERT_EQ(cps->bursts().size(), 1u);
    EXPECT_EQ(cps->bursts()[0].count, 3);

    auto* canimator = copy->GetComponent<engine::Animator>();
    EXPECT_EQ(canimator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(canimator->GetFloat("speed"), 1.0f);
    // The trigger works only if states, parameters and transitions were all copied.
    canimator->SetTrigger("close");
    Run(0.25f);
    EXPECT_EQ(canimator->currentStateName(), "Close");

    auto* canimation = copy->GetComponent<engine::Animation>();
    EXPECT_FALSE(canimation->isPlaying());
    // The clip itself is shared: the copy points to the same object.
    EXPECT_EQ(canimation->clip(), clip);
    EXPECT_FLOAT_EQ(canimation->ClipSpeed("show"), 2.0f);
    // The copy plays to its end in 0.25 s too, which shows that the speed came along, and the
    // count of ends must not move.
    canimation->Play();
    Run(0.25f);
    EXPECT_FALSE(canimation->isPlaying());
    EXPECT_EQ(originalEnds, 1); // the original's own end; the copy has no callback
    EXPECT_EQ(problems, "");
}

} // namespace
