// The small components placed on scene objects: the animation-end watcher, the press-animation button and the
// raycast marker.
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ToolAnimationState.h"
#include "foundation/ToolButtonHelp.h"
#include "foundation/ToolRaycastPadding.h"

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::GameObject;
using foundationtest::Trace;

namespace {

// Builds a clip whose last scale key sits at `length`, so that is when its track ends. Each call
// makes a new object: two clips with the same name are still different pointers, so a test that
// needs one clip on two objects has to hold on to the returned pointer.
std::shared_ptr<const AnimationClip> Clip(const std::string& name, float length) {
    return std::make_shared<AnimationClip>(
        name, std::vector{AnimationTrack::Scale().AddKey(0.0f, 0.0f).AddKey(length, 1.0f)});
}

class SceneComponentsTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The animation system is static state. It is reset after the base set-up and again before
        // the base tear-down, so that a clip left playing by one test can't end in the next.
        engine::AnimationSystem::Reset();
    }
    void TearDown() override {
        engine::AnimationSystem::Reset();
        FoundationTest::TearDown();
    }
    // Advances the engine in steps of at most 0.25 s: Run(0.75f) makes three, Run(0.6f) makes two
    // of 0.25 and one of about 0.1. The 1e-6 limit keeps a rounding remainder from adding one more
    // tiny step.
    static void Run(float seconds) {
        for (; seconds > 1e-6f; seconds -= 0.25f) {
            engine::Engine::Advance(seconds > 0.25f ? 0.25f : seconds);
        }
    }
    // An object named `name` with an animation component holding the shared clip and a watcher on it.
    ToolAnimationState* Watcher(const std::string& name, const std::shared_ptr<const AnimationClip>& clip) {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<engine::Animation>()->AddClip(clip);
        // A second clip on the same component, so that a test can play something the watcher was
        // not given.
        obj->GetComponent<engine::Animation>()->AddClip(Clip("other", 0.5f));
        return obj->AddComponent<ToolAnimationState>();
    }
};

} // namespace

TEST_F(SceneComponentsTest, AnimationEndRunsTheFirstActionEachTimeTheClipEnds) {
    const auto shared = Clip("disconnect_clip", 0.5f);
    ToolAnimationState* a = Watcher("a", shared);
    ToolAnimationState* b = Watcher("b", shared);
    a->InitEnd(shared, [] { Trace().push_back("a"); });
    // This second call must change nothing: "a again" never shows up in the traces below, so the
    // first clip and action stay in force.
    a->InitEnd(Clip("later", 0.1f), [] { Trace().push_back("a again"); });
    b->InitEnd(shared, [] { Trace().push_back("b"); });
    auto* animA = a->GetComponent<engine::Animation>();
    auto* animB = b->GetComponent<engine::Animation>();

    animA->Play("disconnect_clip");
    // The clip lasts 0.5 s and the run 0.75 s, which leaves a step after the end in which a
    // repeated call would show.
    Run(0.75f);
    // b watches the same shared clip, but its object is not playing it, so b's action must stay
    // out of the trace.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a"}));
    // Another clip of the same component is not the one watched; a second play ends again.
    animA->Play("other");
    Run(0.75f);
    animA->Play("disconnect_clip");
    // Both objects now play the one shared clip, and each end must reach its own watcher once.
    animB->Play("disconnect_clip");
    Run(0.75f);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a", "a", "b"}));

    // Reached by name too.
    a->gameObject()->SendMessage("AnimationEnd");
    // The entry before the message was "b", so an "a" at the back can only come from the message.
    EXPECT_EQ(Trace().back(), "a");

    // A destroyed watcher runs nothing when the clip ends.
    Trace().clear();
    // Destroys the watcher component alone. Its object and `animB` live on, so the clip still
    // plays to its end below.
    engine::Destroy(b);
    animB->Play("disconnect_clip");
    Run(0.75f);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(Count(engine::LogLevel::Warning) + Count(engine::LogLevel::Error), 0);
}

TEST_F(SceneComponentsTest, AnimationEndWithoutClipOrAnimation) {
    GameObject* bare = GameObject::Create("bare");
    auto* state = bare->AddComponent<ToolAnimationState>();
    state->InitEnd(nullptr, [] { Trace().push_back("refused"); });
    // A null clip is refused with a warning and its action is dropped: "refused" is missing from
    // the trace at the end.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 1);
    // Not initialised by the refused call; without an animation component the action is kept for the message.
    state->InitEnd(Clip("c", 0.1f), [] { Trace().push_back("kept"); });
    // The count is cumulative: one warning for the null clip and one for the missing animation
    // component.
    EXPECT_EQ(Count(engine::LogLevel::Warning), 2);
    state->AnimationEnd();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"kept"}));
}

// Each case sends one pointer click and checks the callback and the animator trigger together.
// Pointer button 0 on an enabled component gets through even with interactable off, while button 1
// or a disabled component stops both.
TEST_F(SceneComponentsTest, ButtonHelpClicksWhileActiveWhateverItsSwitch) {
    GameObject* obj = GameObject::Create("btn");
    auto* animator = obj->AddComponent<engine::Animator>();
    animator->AddTrigger("Pressed");
    auto* button = obj->AddComponent<ToolButtonHelp>();
    int clicks = 0;
    button->onClick += engine::Delegate<>::Static("count", [&clicks] { ++clicks; });
    engine::Engine::Step(); // start: takes the animator

    struct Case {
        const char* what;
        int pointerButton;
        bool interactable;
        bool enabled;
        bool clicked;
    };
    const Case cases[] = {
        {"primary", 0, true, true, true},
        {"secondary", 1, true, true, false},
        {"not interactable", 0, false, true, true},
        {"disabled", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        // A trigger stays set until something clears it. Without this reset the "primary" case
        // would leave it set and the "secondary" case would fail.
        animator->ResetTrigger("Pressed");
        button->SetInteractable(c.interactable);
        button->SetEnabled(c.enabled);
        engine::PointerEventData data;
        data.button = c.pointerButton;
        button->OnPointerClick(data);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        EXPECT_EQ(animator->IsTriggerSet("Pressed"), c.clicked);
    }
}

TEST_F(SceneComponentsTest, RaycastPaddingBringsItsImage) {
    GameObject* obj = GameObject::Create("pad");
    obj->AddComponent<ToolRaycastPadding>();
    // The test adds neither component itself, so both must have come along with the padding.
    EXPECT_NE(obj->GetComponent<engine::Image>(), nullptr);
    EXPECT_NE(obj->GetComponent<engine::RectTransform>(), nullptr);
}
