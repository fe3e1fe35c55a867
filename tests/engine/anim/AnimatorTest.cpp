/*
 * Drives an animator with small hand-made states and checks what it does to the object: scale,
 * alpha, sprite frame and current state. Tests declare states, parameters and transitions first,
 * then change parameters and let game time step through Run. A transition is taken during a step,
 * so setting a parameter has no effect on the state until time is advanced, even if by zero. The
 * tables run in order on one animator, each row going on from the state the last one left.
 * Messages are compared as whole text, so an unexpected warning fails too.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "tests/engine/anim/AnimTestFixture.h"
#include "tests/engine/render/SpriteTestSupport.h"

#include <functional>
#include <memory>

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorCondition;
using engine::GameObject;
using engine::Vector3;

class AnimatorTest : public animtest::AnimFixture {
protected:
    // "mascot" with a sprite, and a child "Shadow" with a sprite, both showing "tile".
    GameObject* MakeMascot() {
        // Both sprites hold the same collection, so the two frame names used by the clip can be
        // found on either.
        auto collection = std::make_shared<engine::SpriteCollection>("test", std::vector{spritetest::MakeAtlas()});
        GameObject* mascot = GameObject::Create("mascot");
        mascot->AddComponent<engine::Sprite>()->SetSprite(collection, "tile");
        // The child's name is what the clip's alpha track and the test's Find look for.
        GameObject* shadow = GameObject::Create("Shadow", mascot->transform());
        shadow->AddComponent<engine::Sprite>()->SetSprite(collection, "tile");
        return mascot;
    }
};

// Scale grows 1 -> 2 over a second, the child's alpha falls 1 -> 0 over half a second, the frame switches at 0.5.
std::shared_ptr<const AnimationClip> PopClip() {
    auto clip = std::make_shared<AnimationClip>("pop", 1.0f);
    clip->AddTrack(AnimationTrack::Scale().AddKey(0.0f, Vector3(1, 1, 1)).AddKey(1.0f, Vector3(2, 3, 1)));
    // The keys are added out of time order on purpose of the check: they must still act as 1 at
    // the start and 0 at 0.5 s, which gives 0.5 at 0.25 s.
    clip->AddTrack(AnimationTrack::Alpha("Shadow").AddKey(0.5f, 0.0f).AddKey(0.0f, 1.0f));
    clip->AddTrack(AnimationTrack::Frames().AddFrameKey(0.0f, "tile").AddFrameKey(0.5f, "corner"));
    return clip;
}

TEST_F(AnimatorTest, TracksDriveScaleAlphaAndFramesInGameTime) {
    GameObject* mascot = MakeMascot();
    auto* animator = mascot->AddComponent<Animator>();
    animator->AddState("Pop", PopClip());
    auto* sprite = mascot->GetComponent<engine::Sprite>();
    auto* shadow = mascot->transform()->Find("Shadow")->gameObject()->GetComponent<engine::Sprite>();

    struct Case {
        float runFor;
        Vector3 scale;
        float shadowAlpha;
        const char* frame;
    };
    // The times add up. At 0.25 s x is 1 + 0.25 * 1 = 1.25 and y is 1 + 0.25 * 2 = 1.5. At exactly
    // 0.5 s the new frame already shows, since a frame key counts from its own time on.
    const Case cases[] = {
        {0.0f, {1, 1, 1}, 1.0f, "tile"},       {0.25f, {1.25f, 1.5f, 1}, 0.5f, "tile"},
        {0.25f, {1.5f, 2, 1}, 0.0f, "corner"}, {0.25f, {1.75f, 2.5f, 1}, 0.0f, "corner"},
        {0.25f, {2, 3, 1}, 0.0f, "corner"},    {0.5f, {2, 3, 1}, 0.0f, "corner"}, // a once-only state holds its end
    };
    float at = 0.0f;
    for (const Case& c : cases) {
        Run(c.runFor);
        at += c.runFor;
        SCOPED_TRACE(at);
        const Vector3 s = mascot->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, c.scale.x);
        EXPECT_FLOAT_EQ(s.y, c.scale.y);
        EXPECT_FLOAT_EQ(shadow->color().a, c.shadowAlpha);
        EXPECT_FLOAT_EQ(sprite->color().a, 1.0f); // the alpha track names the child only
        EXPECT_EQ(sprite->spriteName(), c.frame);
    }

    // Game time: with the time scale at 0 nothing moves.
    animator->Play("Pop");
    engine::Time::SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(mascot->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
    EXPECT_EQ(problems, "");
}

// The state takes its looping from the clip's wrap mode. After 1.25 s the track is read at 0.25,
// while the normalized time is not wrapped and keeps counting whole rounds.
TEST_F(AnimatorTest, LoopingStateWrapsItsTracks) {
    GameObject* o = GameObject::Create("ring");
    auto* animator = o->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>(
        "spin", std::vector{AnimationTrack::Scale().AddKey(0.0f, 0.0f).AddKey(1.0f, 1.0f)},
        AnimationClip::WrapMode::Loop);
    animator->AddState("Spin", clip);
    Run(1.25f);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.25f);
}

// Idle (looping, 1 s) -> Pressed on the trigger "Pressed"; Pressed (0.5 s) -> Idle once it has played through;
// Idle -> Run while the bool "running" is set and "speed" is above 0.5; Run -> Idle when "running" clears; from any
// state -> Close on "close".
TEST_F(AnimatorTest, TransitionsFollowTriggersConditionsAndExitTimes) {
    GameObject* o = GameObject::Create("box");
    auto* a = o->AddComponent<Animator>();
    // States made from a length alone carry no tracks, which is enough to test switching. The
    // first one added is where the animator starts.
    a->AddState("Idle", 1.0f, true);
    a->AddState("Pressed", 0.5f, false);
    a->AddState("Run", 1.0f, true);
    a->AddState("Close", 0.2f, false);
    a->AddTrigger("Pressed");
    a->AddTrigger("close");
    a->AddBool("running");
    a->AddFloat("speed", 1.0f);
    a->AddTransition("Idle", "Pressed").OnTrigger("Pressed");
    // Exit time is a share of the state's length, not seconds: 1.0 of a 0.5 s state is reached
    // after 0.5 s.
    a->AddTransition("Pressed", "Idle").AfterExitTime(1.0f);
    // Both conditions must hold, and Greater is strict: a speed of exactly 0.5 does not pass, 0.6
    // does.
    a->AddTransition("Idle", "Run")
        .WhenBool("running", true)
        .WhenFloat("speed", AnimatorCondition::Mode::Greater, 0.5f);
    a->AddTransition("Run", "Idle").WhenBool("running", false);
    a->AddAnyStateTransition("Close").OnTrigger("close");

    struct Step {
        const char* what;
        std::function<void()> act;
        float runFor;
        const char* state;
    };
    // The step that switches adds no time to the new state. "Pressed" is entered at time 0, stands
    // at half after the next 0.25 s and leaves at 0.5 s. The order matters: the trigger set in
    // "Run" stays set until the animator is back in "Idle", and needs one more step there to fire.
    const Step steps[] = {
        {"starts in the default state", [] {}, 0.25f, "Idle"},
        {"a trigger switches", [&] { a->SetTrigger("Pressed"); }, 0.25f, "Pressed"},
        {"the trigger was used up", [] {}, 0.0f, "Pressed"},
        {"before its exit time it stays", [] {}, 0.25f, "Pressed"},
        {"at its exit time it leaves", [] {}, 0.25f, "Idle"},
        {"the speed condition fails",
         [&] {
             a->SetBool("running", true);
             a->SetFloat("speed", 0.5f);
         },
         0.25f, "Idle"},
        {"both conditions hold", [&] { a->SetFloat("speed", 0.6f); }, 0.25f, "Run"},
        {"a trigger no transition of this state uses waits", [&] { a->SetTrigger("Pressed"); }, 0.25f, "Run"},
        {"the bool clears: one transition per step", [&] { a->SetBool("running", false); }, 0.25f, "Idle"},
        {"the waiting trigger fires in Idle", [] {}, 0.0f, "Pressed"},
        {"a reset trigger is gone",
         [&] {
             a->SetTrigger("Pressed");
             a->ResetTrigger("Pressed");
         },
         0.5f, "Idle"},
        {"and stays gone", [] {}, 0.25f, "Idle"},
        {"any state", [&] { a->SetTrigger("close"); }, 0.25f, "Close"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Run takes no step at all for 0 seconds, so a zero row advances the engine directly:
        // transitions are weighed without time moving.
        if (s.runFor > 0.0f) {
            Run(s.runFor);
        } else {
            engine::Engine::Advance(0.0);
        }
        EXPECT_EQ(a->currentStateName(), s.state);
    }
    // Taking the any-state transition used the trigger up.
    EXPECT_FALSE(a->IsTriggerSet("close"));
    EXPECT_EQ(problems, "");
}

TEST_F(AnimatorTest, PlayRebindSpeedAndUnknownNames) {
    GameObject* o = MakeMascot();
    auto* a = o->AddComponent<Animator>();
    auto grow = std::make_shared<AnimationClip>(
        "grow", std::vector{AnimationTrack::Scale().AddKey(0.0f, 1.0f).AddKey(1.0f, 2.0f)});
    auto shrink = std::make_shared<AnimationClip>(
        "shrink", std::vector{AnimationTrack::Scale().AddKey(0.0f, 0.5f).AddKey(1.0f, 0.0f)});
    a->AddState("Shrink", shrink);
    // The state names its speed parameter before that parameter is declared below, so the name is
    // looked up later and not here.
    a->AddState("Grow", grow).speedParameter = "speed";
    // "Shrink" was added first and would be the start; the new default is entered by Rebind.
    a->SetDefaultState("Grow");
    a->AddFloat("speed", 1.0f);
    a->AddTrigger("go");
    a->Rebind();
    EXPECT_EQ(a->currentStateName(), "Grow");

    // Play starts the state over and shows its first frame at once.
    EXPECT_TRUE(a->Play("Shrink"));
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.5f);
    // Half of the way from 0.5 down to 0 is 0.25.
    Run(0.5f);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.25f);

    // Rebind: the default state from its start, parameters back to their declared values, no trigger set.
    a->SetFloat("speed", 0.0f);
    a->SetTrigger("go");
    a->Rebind();
    EXPECT_EQ(a->currentStateName(), "Grow");
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 1.0f);
    EXPECT_FALSE(a->IsTriggerSet("go"));

    // Speeds multiply: the animator's, and the state's speed parameter (0 holds the state).
    a->SetSpeed(2.0f);
    // 0.25 s * 2 (animator) * 1 (parameter) = 0.5 of the one-second clip. With the parameter at 0
    // the product is 0 and the state stands still.
    Run(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    a->SetFloat("speed", 0.0f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);

    // Unknown or mistyped names change nothing and say so.
    EXPECT_FALSE(a->Play("Fly"));
    // "speed" exists but is a float, so this fails with another message than a missing name does.
    a->SetTrigger("speed");
    a->SetBool("missing", true);
    EXPECT_EQ(a->currentStateName(), "Grow");
    EXPECT_EQ(problems, "Animator \"mascot\": Play: no state \"Fly\"\n"
                        "Animator \"mascot\": SetTrigger: parameter \"speed\" is a float, not a trigger\n"
                        "Animator \"mascot\": SetBool: parameter \"missing\" does not exist\n");
}

TEST_F(AnimatorTest, TurningTheObjectOffAndOnStartsOver) {
    GameObject* o = GameObject::Create("box");
    auto* a = o->AddComponent<Animator>();
    a->AddState("Idle", 1.0f, true);
    a->AddState("Open", 1.0f, false);
    a->AddBool("open");
    a->AddTransition("Idle", "Open").WhenBool("open", true);
    a->SetBool("open", true);
    // Two steps of 0.25 s: the first switches to "Open", only the second counts there, hence a
    // state time of 0.25.
    Run(0.5f);
    ASSERT_EQ(a->currentStateName(), "Open");
    ASSERT_FLOAT_EQ(a->stateTime(), 0.25f);
    o->SetActive(false);
    Run(0.25f);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.25f); // not stepped while off
    o->SetActive(true);
    // Read without a step in between, so turning the object on is what resets the state. The bool
    // is back at its declared value as well; left set, it would lead to "Open" again at the next
    // step.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->GetBool("open"));
}

} // namespace
