/*
 * Steps the engine by hand and checks which lifecycle callbacks run and in what order. A tracing
 * component appends "tag.callback" strings to one shared trace, and the tests take and empty that
 * trace between actions, so an expectation covers just what happened since the last take. Error
 * counts are read from the fixture's list. The last tests use the same stepping to check pause,
 * quit and the clock, where a plain step lasts 1/30 s.
 */
#include "CoreFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

using namespace engine;
using coretest::Trace;
using ::testing::ElementsAre;

namespace {

// Logs a callback before running its optional hook, so whatever the hook causes, such as a
// destroy, appears in the trace after the callback that caused it.
class Tracer : public Behaviour {
public:
    explicit Tracer(std::string tag = "t") : tag_(std::move(tag)) {}
    // Both hooks receive the component itself, so a lambda can act on it without capturing a
    // pointer. An empty hook is skipped.
    std::function<void(Tracer&)> onUpdate;
    std::function<void(Tracer&)> onAwake;

protected:
    void Awake() override {
        Log("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Log(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Log("Quit"); }

private:
    void Log(const std::string& what) { Trace().push_back(tag_ + "." + what); }
    std::string tag_;
};

class Body : public Behaviour {};
// Adding this to an object without a Body brings in a Body first, through the RequiredComponents
// alias.
class NeedsBody : public Behaviour {
public:
    using RequiredComponents = Requires<Body>;
};

// Copies the trace before clearing it, since Trace() hands out the shared list itself.
std::vector<std::string> TakeTrace() {
    std::vector<std::string> t = Trace();
    Trace().clear();
    return t;
}

} // namespace

namespace Kelpwise::Quest {
// Lives in a named namespace because a test compares its full type name, in which "::" becomes a
// dot.
class QuestManager : public engine::Behaviour {};
} // namespace Kelpwise::Quest

class LifecycleTest : public coretest::CoreTest {};

// Awake and OnEnable run inside AddComponent, while Start waits for the next step and comes just
// before the first Update. Destroy calls OnDisable and OnDestroy before it returns, so the step
// after it has nothing left to log.
TEST_F(LifecycleTest, OrderOnAnActiveObject) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Tracer>("a");
    EXPECT_THAT(TakeTrace(), ElementsAre("a.Awake", "a.OnEnable"));
    Engine::Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    Engine::Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a.Update", "a.LateUpdate"));
    Destroy(go);
    EXPECT_THAT(TakeTrace(), ElementsAre("a.OnDisable", "a.OnDestroy"));
    Engine::Step();
    EXPECT_TRUE(TakeTrace().empty());
}

// Awake depends on the object being active in its hierarchy, OnEnable and Start also on the
// component being enabled. The child is blocked both ways at first, and the two blocks are lifted
// one at a time.
TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndStartForEnable) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    Tracer* t = child->AddComponent<Tracer>("c");
    t->SetEnabled(false);
    Engine::Step();
    EXPECT_TRUE(TakeTrace().empty());

    parent->SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("c.Awake")); // disabled: woken, not enabled
    Engine::Step();
    EXPECT_TRUE(TakeTrace().empty());

    t->SetEnabled(true);
    Engine::Step();
    // Switching the parent off and on repeats OnDisable and OnEnable but not Awake or Start, which
    // run once per component.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(TakeTrace(),
                ElementsAre("c.OnEnable", "c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnEnable"));
}

TEST_F(LifecycleTest, DestroyInsideCallbacks) {
    GameObject* go = GameObject::Create("go");
    Tracer* self = go->AddComponent<Tracer>("self");
    Tracer* next = go->AddComponent<Tracer>("next");
    GameObject* other = GameObject::Create("other");
    Tracer* killer = other->AddComponent<Tracer>("killer");
    Engine::Step();
    TakeTrace();

    // "self" destroys itself; "killer" (updated later) destroys the whole first object.
    self->onUpdate = [](Tracer& t) { Destroy(&t); };
    // Captures a handle rather than the raw pointer, because this hook runs again in the second
    // step, when the object is gone and Get() returns null.
    killer->onUpdate = [target = Ref<GameObject>(go)](Tracer&) { Destroy(target.Get()); };
    Ref<Tracer> nextRef = next;
    Engine::Step();
    // Removing "self" in the middle of the update pass does not make the pass skip "next". Both
    // are destroyed before the late pass begins, so "killer" is alone in logging LateUpdate.
    EXPECT_THAT(TakeTrace(), ElementsAre("self.Update", "self.OnDisable", "self.OnDestroy", "next.Update",
                                         "killer.Update", "next.OnDisable", "next.OnDestroy", "killer.LateUpdate"));
    EXPECT_EQ(nextRef, nullptr);
    Engine::Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("killer.Update", "killer.LateUpdate"));
}

// Destroying the parent takes the child and its component along, and all handles to them read null
// at once, including copies and one typed as the base class.
TEST_F(LifecycleTest, HandlesReadNullOnceDestroyed) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Ref<GameObject> parentRef = parent;
    Ref<Tracer> childComponent = child->AddComponent<Tracer>();
    Ref<Behaviour> asBase = childComponent;
    Ref<Tracer> copy = childComponent;
    EXPECT_TRUE(childComponent);
    EXPECT_EQ(asBase, childComponent);

    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childComponent.Get(), nullptr);
    EXPECT_EQ(asBase, nullptr);
    EXPECT_EQ(copy, Ref<Tracer>());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // Steps once more to show that the handle still reads null after a frame has run.
    Engine::Step();
    EXPECT_FALSE(childComponent);
}

// The component destroys itself in Awake, before it was enabled, so the trace holds neither
// OnEnable nor OnDisable. Destroy was given the component, so the host object stays alive.
TEST_F(LifecycleTest, DuplicateDestroyedInItsAwakeKeepsItsObject) {
    GameObject* host = GameObject::Create("host");
    host->SetActive(false);
    Tracer* dup = host->AddComponent<Tracer>("dup");
    dup->onAwake = [](Tracer& t) { Destroy(&t); };
    host->SetActive(true);
    EXPECT_THAT(TakeTrace(), ElementsAre("dup.Awake", "dup.OnDestroy"));
    EXPECT_TRUE(host->IsAlive());
    EXPECT_EQ(host->GetComponent<Tracer>(), nullptr);
}

TEST_F(LifecycleTest, RequiredComponentsAndDesignNames) {
    GameObject* go = GameObject::Create("go");
    auto* needs = go->AddComponent<NeedsBody>();
    ASSERT_NE(go->GetComponent<Body>(), nullptr);
    EXPECT_EQ(go->GetComponentAt(1), go->GetComponent<Body>()); // added first
    // The second NeedsBody finds the Body already there, so the count stays at one.
    go->AddComponent<NeedsBody>();
    EXPECT_EQ(go->GetComponents<Body>().size(), 1u);
    // A component has no name of its own here and reads back that of its object.
    EXPECT_EQ(needs->name(), "go");

    auto* quest = go->AddComponent<Kelpwise::Quest::QuestManager>();
    EXPECT_EQ(quest->FullTypeName(), "Kelpwise.Quest.QuestManager");
    EXPECT_EQ(TypeFullName<Body>(), "(anonymous namespace).Body");

    // An object can't lose its transform: the request is refused with one error and the transform
    // lives on.
    Destroy(go->transform());
    EXPECT_TRUE(go->transform()->IsAlive());
    EXPECT_EQ(errors.size(), 1u);
}

// Of the four objects, "off" has a disabled component and "hidden" is inactive, so neither may
// appear in the trace. Moving "kept" to the persistent objects must not cut it off from these
// messages.
TEST_F(LifecycleTest, PauseAndQuitReachEnabledComponentsOfActiveObjects) {
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<Tracer>("kept");
    DontDestroyOnLoad(kept);
    GameObject::Create("plain")->AddComponent<Tracer>("plain");
    GameObject::Create("off")->AddComponent<Tracer>("off")->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Tracer>("hidden");
    hidden->SetActive(false);
    Engine::Step();
    TakeTrace();

    const float timeBefore = Time::time();
    const int framesBefore = Time::frameCount();
    Application::SetPaused(true);
    Engine::Advance(5.0); // the window might keep stepping: nothing moves
    EXPECT_EQ(Time::time(), timeBefore);
    EXPECT_EQ(Time::frameCount(), framesBefore);
    Application::SetPaused(false);
    Engine::Step();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f); // the long real gap does not count
    Application::Quit();
    // The second request must not send the message again: the trace below holds one Quit per
    // component.
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    std::vector<std::string> trace = TakeTrace();
    // The suffix matches both "Update" and "LateUpdate" entries, which leaves the pause and quit
    // messages in their order.
    std::erase_if(trace, [](const std::string& s) { return s.ends_with("Update"); });
    EXPECT_THAT(trace, ElementsAre("kept.Pause(true)", "plain.Pause(true)", "kept.Pause(false)", "plain.Pause(false)",
                                   "kept.Quit", "plain.Quit"));
}

// A 2 s advance counts as 1/3 s of game time but as the full 2 s of real time. The next step of
// 1/30 s at half scale adds 1/60 s, so time() ends at 1/3 + 1/60 = 0.35 s after two frames.
TEST_F(LifecycleTest, TimeDeltaIsClampedAndScaled) {
    Engine::Advance(2.0);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-6f);
    Time::SetTimeScale(0.5f);
    Engine::Step();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(Time::time(), 1.0f / 3.0f + 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(LifecycleTest, WakeHooksSeeTheWholeNewlyActiveHierarchy) {
    // A lookup from a wake hook finds a component whose object activates in the same step, before it wakes.
    bool found = false;
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    // Made before "second", so its Awake runs first. The lookup skips inactive objects, so it can
    // succeed only if the whole subtree is marked active before the first Awake.
    Tracer* first = GameObject::Create("first", root->transform())->AddComponent<Tracer>("first");
    GameObject::Create("second", root->transform())->AddComponent<Body>();
    first->onAwake = [&found](Tracer&) { found = FindObjectOfType<Body>() != nullptr; };
    root->SetActive(true);
    EXPECT_TRUE(found);
}
