/*
 * Exercises four ways of keeping one instance per type: a plain object built on first use, a scene
 * component that is looked up or replaced by a temporary one, a component on a shared object that
 * survives scene loads, and an older style with an object of its own. The registrations are
 * static, so the fixture clears them before a test. Tests then create, destroy or load objects and
 * read `Instance()` again to see whether the registration held, was searched for anew or led to a
 * new object. Traces of instance ids show which component was initialised, and how often.
 */
#include "foundation/SingletonBase.h"
#include "foundation/SingletonVex.h"
#include "foundation/SingletonVexBehaviour.h"
#include "foundation/SingletonZenda.h"

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"

using engine::GameObject;
using engine::LogLevel;
using foundationtest::Trace;

namespace Kelpwise::Quest {
// Sits in a named namespace because the full dotted name appears in the warning and in the name of
// the temporary object. `Init` traces its instance id, which lets tests count the runs and tell
// the instances apart.
class ProbeManager : public SingletonVexBehaviour<ProbeManager> {
public:
    void Init() override { Trace().push_back("init " + std::to_string(GetInstanceID())); }
};
} // namespace Kelpwise::Quest

namespace {

using Kelpwise::Quest::ProbeManager;

// Counts constructor runs. The counter is atomic so that it stays correct even if several threads
// were to construct at once.
struct Counted {
    Counted() { constructed.fetch_add(1); }
    inline static std::atomic<int> constructed{0};
};

// Reads the scene singleton from its own wake hook, before the manager has woken.
class EarlyReader : public engine::Behaviour {
protected:
    void Awake() override {
        // Tracing the id shows which component the early read got, and "none" would show that it
        // got null.
        ProbeManager* m = ProbeManager::Instance();
        Trace().push_back(m != nullptr ? "found " + std::to_string(m->GetInstanceID()) : "none");
    }
};

// A bystander: it shows that removing a duplicate manager leaves the other components of the
// object in place.
class Plain : public engine::Behaviour {};

// Two types, because they must share one object while each keeps its own registration.
class ZendaA : public SingletonZenda<ZendaA> {};
class ZendaB : public SingletonZenda<ZendaB> {};

class OldStyle : public Deprecated::SingletonVex<OldStyle> {};

class SingletonTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Registrations are per type and outlive a test, so they are cleared here lest a read
        // return a component from an earlier test.
        ProbeManager::ResetInstance();
        ZendaA::ResetInstance();
        ZendaB::ResetInstance();
        OldStyle::ResetInstance();
    }
    // Counts through transforms, so an object counts once however many singletons it carries.
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
            n += t->name() == name ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(SingletonTest, PlainSingletonIsMadeOnceUnderConcurrentFirstUse) {
    SingletonBase<Counted>::ResetInstance();
    Counted::constructed = 0;
    constexpr int kThreads = 8;
    // Holds the threads back until all eight have arrived, so that their first calls to
    // `Instance()` fall as close together as possible.
    std::latch start(kThreads);
    std::vector<Counted*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // `i` is captured by value because the loop goes on changing it while threads run. `seen`
        // is shared, but each thread writes only its own slot, so it needs no lock, and the joins
        // below come before it is read.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &SingletonBase<Counted>::Instance();
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(Counted::constructed.load(), 1);
    for (Counted* p : seen) {
        EXPECT_EQ(p, seen[0]);
    }
    SingletonBase<Counted>::ResetInstance();
}

TEST_F(SingletonTest, MissingSceneSingletonGetsATemporaryInstance) {
    ProbeManager* m = ProbeManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Temp Instance of Kelpwise.Quest.ProbeManager");
    EXPECT_EQ(lines,
              (std::vector<std::pair<LogLevel, std::string>>{
                  {LogLevel::Warning, "No instance of Kelpwise.Quest.ProbeManager, a temporary one is created."}}));
    // `Init` has already run, once, by the time `Instance()` returns the temporary component.
    EXPECT_EQ(Trace(), std::vector<std::string>{"init " + std::to_string(m->GetInstanceID())});
    EXPECT_EQ(ProbeManager::Instance(), m);
    EXPECT_TRUE(m->IsValid());
    EXPECT_EQ(m->gameObject()->scene(), engine::SceneManager::GetActiveScene()); // not kept across loads
}

TEST_F(SingletonTest, ReadBeforeWakeFindsTheComponentAndInitRunsOnce) {
    GameObject* holder = GameObject::Create("Play root");
    // While the object is inactive, adding components wakes neither of them. Activating it then
    // wakes the reader first, while the manager is still asleep.
    holder->SetActive(false);
    holder->AddComponent<EarlyReader>();
    ProbeManager* m = holder->AddComponent<ProbeManager>();
    holder->SetActive(true);
    const std::string id = std::to_string(m->GetInstanceID());
    // "found" before "init" shows that the early read returned the placed component without
    // initialising it, and the single "init" that waking did so once.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"found " + id, "init " + id}));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(ProbeManager::Instance(), m);
}

TEST_F(SingletonTest, SecondCopyLosesOnlyItsComponent) {
    ProbeManager* first = GameObject::Create("first")->AddComponent<ProbeManager>();
    GameObject* other = GameObject::Create("second");
    Plain* kept = other->AddComponent<Plain>();
    // The copy is rejected while it is being added, so the handle is already empty without a step.
    // A `Ref` is needed because a raw pointer could not tell that its component is gone.
    engine::Ref<ProbeManager> second = other->AddComponent<ProbeManager>();
    EXPECT_EQ(lines,
              (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Error, "Destory for SingletonVexBehaviour"}}));
    EXPECT_FALSE(second);
    // Gives any destruction put off to a later point of the frame a chance to happen, so that the
    // checks on the surviving object mean something.
    engine::Engine::Step();
    EXPECT_TRUE(other->IsAlive());
    EXPECT_EQ(other->GetComponent<Plain>(), kept);
    EXPECT_EQ(other->GetComponent<ProbeManager>(), nullptr);
    EXPECT_EQ(ProbeManager::Instance(), first);
    EXPECT_EQ(Trace().size(), 1u); // Init of the first only
}

TEST_F(SingletonTest, QuitClearsTheRegistrationSoTheNextReadLooksAgain) {
    // The same steps run without and with a quit. With the holder inactive a search can't find
    // `m`, so getting it back proves that the registration was still there. After a quit the read
    // has to make a temporary one, which gives the one warning.
    for (bool quit : {false, true}) {
        SCOPED_TRACE(quit);
        engine::Engine::Reset();
        ProbeManager::ResetInstance();
        GameObject* holder = GameObject::Create("holder");
        ProbeManager* m = holder->AddComponent<ProbeManager>();
        if (quit) {
            engine::Application::Quit();
        }
        holder->SetActive(false); // the lookup sees active objects only
        lines.clear();
        ProbeManager* again = ProbeManager::Instance();
        EXPECT_EQ(again == m, !quit);
        EXPECT_EQ(Count(LogLevel::Warning), quit ? 1 : 0);
    }
}

TEST_F(SingletonTest, PersistentSingletonsShareOneSurvivingObject) {
    // Held as a `Ref` so that the check after the scene load can tell whether the component
    // survived.
    engine::Ref<ZendaA> a = ZendaA::Instance();
    ZendaB* b = ZendaB::Instance();
    ASSERT_TRUE(a);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->gameObject()->name(), "SingletonZenda");
    EXPECT_EQ(CountNamed("SingletonZenda"), 1);
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    engine::Engine::Step();
    ASSERT_TRUE(a);
    EXPECT_EQ(ZendaA::Instance(), a.Get());
}

TEST_F(SingletonTest, PersistentSingletonJoinsAnExistingSharedObject) {
    // An object with the shared name exists before the first read, and it must be reused rather
    // than joined by a second one.
    GameObject* shared = GameObject::Create("SingletonZenda");
    ZendaA* a = ZendaA::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject(), shared);
    EXPECT_EQ(shared->GetComponents<ZendaA>().size(), 1u);
    EXPECT_EQ(CountNamed("SingletonZenda"), 1);
}

TEST_F(SingletonTest, PersistentSingletonPlacedInASceneIsUsedThereAndGoesWithIt) {
    engine::SceneManager::RegisterScene("Play",
                                        [](engine::Scene&) { GameObject::Create("services")->AddComponent<ZendaA>(); });
    // Loaded additively, so the scene can be unloaded later while the active one stays.
    engine::SceneManager::LoadScene("Play", engine::LoadSceneMode::Additive);
    engine::Ref<ZendaA> inScene = ZendaA::Instance();
    ASSERT_TRUE(inScene);
    EXPECT_EQ(inScene->gameObject()->name(), "services");
    // The component placed in the scene answers the read, so the shared object is not created.
    EXPECT_EQ(CountNamed("SingletonZenda"), 0);

    engine::SceneManager::UnloadSceneAsync("Play");
    engine::Engine::Step(2);
    // The placed component goes away with its scene, so the next read falls back to the shared
    // persistent object.
    EXPECT_FALSE(inScene);
    ZendaA* fresh = ZendaA::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "SingletonZenda");
}

TEST_F(SingletonTest, OlderSingletonKeepsItsFirstObjectAndPausesForAFrameAfterDestroy) {
    OldStyle* first = OldStyle::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "OldStyle");
    engine::Ref<GameObject> copy = GameObject::Create("copy");
    copy->AddComponent<OldStyle>();
    EXPECT_FALSE(copy); // the whole object of a later copy goes
    // Any destroy hook, the copy's too, clears the registration and answers null for the rest of the frame.
    EXPECT_EQ(OldStyle::Instance(), nullptr);
    // Ends the frame in which reads answer null. `first` was never destroyed, so the next read
    // finds it again.
    engine::Engine::Step();
    EXPECT_EQ(OldStyle::Instance(), first); // found again in the scene

    engine::Engine::Step();
    lines.clear();
    engine::Destroy(first->gameObject());
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Info, "Singleton destroy"}}));
    EXPECT_EQ(OldStyle::Instance(), nullptr);
    engine::Engine::Step();
    // `first` is gone by now, so this read has to make a new object. The `Ref` then shows whether
    // it outlives the scene load.
    engine::Ref<OldStyle> next = OldStyle::Instance();
    ASSERT_TRUE(next);
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    engine::Engine::Step();
    EXPECT_TRUE(next); // kept across loads
}
