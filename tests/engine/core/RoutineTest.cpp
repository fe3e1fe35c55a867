/*
 * Checks when suspended routines resume, what stops them, and how the frame's phases, the
 * main-thread queue and scene loads fit around them. A host component supplies the routines; they
 * run up to their first wait inside StartCoroutine and then go on as the tests step the engine.
 * Results show up as frame numbers in the host's fields or as entries in the shared trace. A step
 * lasts 1/30 s, so a wait of 0.1 s takes three steps at normal speed.
 */
#include "CoreFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using coretest::Trace;
using ::testing::ElementsAre;

namespace {

// ScaledSlow uses the same wait as Seconds; the test slows the clock for it.
enum class Kind { NextFrame, Seconds, ScaledSlow, Realtime, EndOfFrame, Until, While, Child, Nested, Async };

// Takes as many frames as it is given; with 0 it finishes without suspending at all.
Routine Child(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
}

class Host : public Behaviour {
public:
    // Registers the names by which the tests start CoCount and invoke Ping. The Variant(2) is the
    // argument CoCount gets when it is started by name without one.
    Host() {
        AnswerRoutine("CoCount", &Host::CoCount, Variant(2));
        AnswerMessage("Ping", &Host::Ping);
    }
    // Frame number at which WaitOnce got past its wait, or -1 while it has not.
    int ended = -1;
    int pings = 0;

    // Suspends once in the way asked for and then notes the current frame, so a test can compare
    // waits by a single number.
    Routine WaitOnce(Kind kind) {
        switch (kind) {
        case Kind::NextFrame:
            co_await NextFrame();
            break;
        case Kind::Seconds:
        case Kind::ScaledSlow:
            co_await WaitForSeconds(0.1f);
            break;
        case Kind::Realtime:
            co_await WaitForSecondsRealtime(0.1f);
            break;
        case Kind::EndOfFrame:
            co_await WaitForEndOfFrame();
            break;
        case Kind::Until:
            co_await WaitUntil([] { return Time::frameCount() >= 4; });
            break;
        case Kind::While:
            co_await WaitWhile([] { return Time::frameCount() < 2; });
            break;
        case Kind::Child:
            // Waits for a separately started coroutine, whereas the Nested case awaits the routine
            // directly, without starting it on the host. Both resume in the frame in which the
            // inner one ends.
            co_await StartCoroutine(Child(2));
            break;
        case Kind::Nested:
            co_await Child(3);
            break;
        case Kind::Async:
            co_await SceneManager::LoadSceneAsync("Extra");
            break;
        }
        ended = Time::frameCount();
    }
    // Logs before waiting, so the first entry carries the frame in which the routine was started.
    // It has no end of its own and runs until something stops it.
    Routine Forever(std::string tag) {
        for (;;) {
            Trace().push_back(tag + "@" + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    // Destroying the host does not cut the running code short: it carries on to its next wait and
    // is not resumed from there.
    Routine KillHostAfterOneFrame() {
        co_await NextFrame();
        Destroy(gameObject());
        Trace().push_back("after destroy");
        co_await NextFrame();
        Trace().push_back("never");
    }

private:
    // Takes the argument by value so that the coroutine keeps its own copy; a reference could
    // dangle once the routine has suspended and its starter has returned.
    Routine CoCount(Variant arg) {
        for (int i = 0; i < arg.Get<int>(); ++i) {
            co_await NextFrame();
        }
        Trace().push_back("counted " + std::to_string(arg.Get<int>()) + " @" + std::to_string(Time::frameCount()));
    }
    void Ping() { ++pings; }
};

class RoutineTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The Async wait loads this scene by name, so it has to be registered before a routine
        // asks for it.
        SceneManager::RegisterScene("Extra", [](Scene&) { GameObject::Create("extra"); });
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

} // namespace

TEST_F(RoutineTest, EachWaitResumesInTheExpectedFrame) {
    struct Case {
        Kind kind;
        int frame;
    };
    // At half speed a step adds 1/60 s of scaled time, so the 0.1 s wait takes 6 frames instead of
    // 3. The real-time wait still takes 3.
    const Case cases[] = {
        {Kind::NextFrame, 1}, {Kind::Seconds, 3}, {Kind::ScaledSlow, 6}, {Kind::Realtime, 3}, {Kind::EndOfFrame, 1},
        {Kind::Until, 4},     {Kind::While, 2},   {Kind::Child, 2},      {Kind::Nested, 3},   {Kind::Async, 2},
    };
    for (const Case& c : cases) {
        // Starts over at frame 0 for each case, so the recorded frame equals the number of steps
        // taken. The fixture's own host isn't used after this.
        Engine::Reset();
        SceneManager::RegisterScene("Extra", [](Scene&) { GameObject::Create("extra"); });
        Host* h = GameObject::Create("host")->AddComponent<Host>();
        if (c.kind == Kind::ScaledSlow || c.kind == Kind::Realtime) {
            Time::SetTimeScale(0.5f);
        }
        Coroutine co = h->StartCoroutine(h->WaitOnce(c.kind));
        EXPECT_TRUE(co.IsRunning());
        // The limit of 10 steps turns a wait that doesn't end into a failed check instead of a
        // hang.
        for (int i = 0; i < 10 && h->ended < 0; ++i) {
            Engine::Step();
        }
        EXPECT_EQ(h->ended, c.frame) << static_cast<int>(c.kind);
        EXPECT_FALSE(co.IsRunning());
        EXPECT_EQ(h->RunningCoroutineCount(), 0);
    }
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWait) {
    host->StartCoroutine(host->Forever("a"));
    EXPECT_THAT(Trace(), ElementsAre("a@0"));
    // A routine that ends before its first wait still returns a valid handle, but one that is no
    // longer running.
    Coroutine done = host->StartCoroutine(Child(0));
    EXPECT_TRUE(done.IsValid());
    EXPECT_FALSE(done.IsRunning());
}

// In the first step both endless routines log and the count to 1 finishes. The stops then leave
// just "b" for the second step, and the third adds nothing.
TEST_F(RoutineTest, StopOneByNameOrAll) {
    Coroutine a = host->StartCoroutine(host->Forever("a"));
    host->StartCoroutine(host->Forever("b"));
    host->StartCoroutine("CoCount", Variant(1));
    host->StartCoroutine("CoCount"); // default argument: 2
    Engine::Step();
    host->StopCoroutine(a);
    host->StopCoroutine("CoCount"); // the one still counting to 2
    Engine::Step();
    host->StopAllCoroutines();
    Engine::Step();
    EXPECT_THAT(Trace(), ElementsAre("a@0", "b@0", "a@1", "b@1", "counted 1 @1", "b@2"));
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    // An unregistered name gives an invalid handle and one error.
    EXPECT_FALSE(host->StartCoroutine("Missing").IsValid());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RoutineTest, StopWithHostOrDeactivationButNotDisable) {
    host->StartCoroutine(host->Forever("a"));
    host->SetEnabled(false);
    Engine::Step();
    EXPECT_EQ(host->RunningCoroutineCount(), 1); // disabling alone keeps them

    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->RunningCoroutineCount(), 0);
    EXPECT_FALSE(host->StartCoroutine(host->Forever("x")).IsValid()); // inactive: refused with an error
    EXPECT_EQ(errors.size(), 1u);

    // Reactivating the object does not bring back "a", which the deactivation ended. Routine "o"
    // logs once while starting and then goes with its destroyed host. The refused "x" leaves no
    // entry at all, so its body did not begin.
    host->gameObject()->SetActive(true);
    host->StartCoroutine(host->Forever("b"));
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(other->Forever("o"));
    Destroy(other);
    Engine::Step();
    EXPECT_THAT(Trace(), ElementsAre("a@0", "a@1", "b@1", "o@1", "b@2"));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHost) {
    Ref<Host> ref = host;
    host->StartCoroutine(host->KillHostAfterOneFrame());
    // The first step resumes the routine and destroys the host; the other two would show a wrongly
    // resumed routine by its "never" entry.
    Engine::Step(3);
    EXPECT_FALSE(ref);
    EXPECT_THAT(Trace(), ElementsAre("after destroy"));
}

// The two calls fall due after 3 and 6 steps. Cancelling after the third drops the one still
// pending, so ten more steps leave the count at 1.
TEST_F(RoutineTest, InvokeByNameAndCancel) {
    host->Invoke("Ping", 0.1f);
    host->Invoke("Ping", 0.2f);
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Engine::Step(3);
    EXPECT_EQ(host->pings, 1);
    host->CancelInvoke("Ping");
    Engine::Step(10);
    EXPECT_EQ(host->pings, 1);
    // An unknown method name is reported as an error rather than ignored.
    host->Invoke("Nope", 0.0f);
    Engine::Step();
    EXPECT_EQ(errors.size(), 1u);
}

// While scene time is held, 30 steps still count 30 frames and 1 s of unscaled time, so the
// real-time wait ends at frame 3. The scaled wait and the invoke make no progress and need their
// full three steps after the release, ending at frame 33. A hold is not a pause, so isPaused()
// stays false.
TEST_F(RoutineTest, AHoldOfSceneTimeStandsTimedWaitsAndInvokesWhileFramesAndRealWaitsGoOn) {
    Host* real = GameObject::Create("real")->AddComponent<Host>();
    host->StartCoroutine(host->WaitOnce(Kind::Seconds));
    real->StartCoroutine(real->WaitOnce(Kind::Realtime));
    host->Invoke("Ping", 0.1f);
    Application::SetSceneTimeHeld(true);
    Engine::Step(30);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(real->ended, 3);
    EXPECT_EQ(host->ended, -1);
    EXPECT_EQ(host->pings, 0);
    EXPECT_FALSE(Application::isPaused());

    Application::SetSceneTimeHeld(false);
    Engine::Step(3);
    EXPECT_EQ(host->ended, 33) << "0.1 s of scene time after the hold";
    EXPECT_EQ(host->pings, 1);
}

// Leaves one trace entry per phase that a component can see. Start launches the loop, whose first
// wait puts its first "routine" entry in the following frame.
class Phases : public Behaviour {
protected:
    void Start() override {
        Trace().push_back("start");
        StartCoroutine(Loop());
    }
    void Update() override { Trace().push_back("update"); }
    void LateUpdate() override { Trace().push_back("late"); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            Trace().push_back("routine");
            co_await WaitForEndOfFrame();
            Trace().push_back("endOfFrame");
        }
    }
};

// The hooks are added out of order on purpose, since the phase decides when they run, not the
// order of adding. The second frame lacks "input", because that hook is removed, and "start",
// which has already run. Routines waiting for the next frame resume between Update and the
// animation phase.
TEST_F(RoutineTest, FramePhasesRunInOrder) {
    Engine::AddHook(FramePhase::Render, [] { Trace().push_back("render"); });
    Engine::AddHook(FramePhase::Animation, [] { Trace().push_back("animation"); });
    int input = Engine::AddHook(FramePhase::Input, [] { Trace().push_back("input"); });
    GameObject::Create("p")->AddComponent<Phases>();
    MainThreadQueue::Post([] {
        Trace().push_back("queued");
        // Work posted from inside queued work waits for the next frame, so a job that reposts
        // itself can't keep one frame busy forever.
        MainThreadQueue::Post([] { Trace().push_back("queued later"); });
    });
    Engine::Step();
    Engine::RemoveHook(input);
    Engine::Step();
    EXPECT_THAT(Trace(), ElementsAre("input", "queued", "start", "update", "animation", "late", "render",
                                     "queued later", "update", "routine", "animation", "late", "render", "endOfFrame"));
}

TEST_F(RoutineTest, MainThreadQueueTakesWorkFromAnotherThread) {
    std::promise<void> posted;
    std::thread worker([&posted] {
        for (int i = 0; i < 100; ++i) {
            // Captures i by value, because the job runs later, after the worker's loop has ended.
            // The trace is touched when the job runs inside Step and not on the worker thread.
            MainThreadQueue::Post([i] { Trace().push_back(std::to_string(i)); });
        }
        posted.set_value();
    });
    posted.get_future().wait();
    worker.join();
    // Posting alone runs nothing; one step then runs all 100 jobs, with the first and last posted
    // at the two ends.
    EXPECT_TRUE(Trace().empty());
    Engine::Step();
    ASSERT_EQ(Trace().size(), 100u);
    EXPECT_EQ(Trace().front(), "0");
    EXPECT_EQ(Trace().back(), "99");
}

TEST_F(RoutineTest, AdditiveLoadHoldsActivationAtNinetyPercent) {
    SceneManager::RegisterScene("Play", [](Scene&) { GameObject::Create("Director")->AddComponent<Host>(); });
    GameObject* first = GameObject::Create("first");
    Scene* start = first->scene();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Play", LoadSceneMode::Additive);
    // With activation held the load stops at 0.9 however many steps pass, and none of the scene's
    // objects exist yet.
    load->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    Engine::Step(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(GameObject::Find("Director"), nullptr);

    load->SetAllowSceneActivation(true);
    Engine::Step();
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    GameObject* director = GameObject::Find("Director");
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(director->scene(), load->scene());
    EXPECT_TRUE(director->GetComponent<Host>()->isActiveAndEnabled());
    EXPECT_EQ(SceneManager::GetActiveScene(), start); // additive: the active scene stays
    EXPECT_EQ(GameObject::Create("later")->scene(), start);

    auto unload = SceneManager::UnloadSceneAsync("Play");
    Ref<GameObject> ref = director;
    Engine::Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // Loading an unregistered scene still returns an operation, marked as failed, so the result
    // can be asked without a null check.
    EXPECT_TRUE(SceneManager::LoadSceneAsync("Nowhere")->failed());
}

// A scene's preparation runs one step a frame before its activation and moves the load's progress; the frame that
// activates it draws nothing (its components have not started), and the frames around it do.
TEST_F(RoutineTest, PreparationStepsLeadTheLoadAndTheActivatingFrameIsNotDrawn) {
    // Notes the frame of each preparation step, to show that the three run in consecutive frames.
    std::vector<int> stepFrames;
    auto step = [&stepFrames] { stepFrames.push_back(Time::frameCount()); };
    SceneManager::RegisterScene("Play", [](Scene&) { GameObject::Create("Director")->AddComponent<Host>(); },
                                {step, step, step});
    int drawn = 0;
    Engine::AddHook(FramePhase::Render, [&drawn] { ++drawn; });
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("Play", LoadSceneMode::Additive);
    struct Frame {
        float progress;
        bool built;
        bool drawn;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 6; ++i) {
        // Comparing the counter before and after the step tells whether this particular frame was
        // drawn.
        const int before = drawn;
        Engine::Step();
        frames.push_back({load->progress(), GameObject::Find("Director") != nullptr, drawn > before});
    }
    ASSERT_EQ(stepFrames.size(), 3u);
    EXPECT_EQ(stepFrames[1], stepFrames[0] + 1);
    EXPECT_EQ(stepFrames[2], stepFrames[1] + 1);
    // The three steps share the first 0.9 of the progress equally, 0.3 apiece. Activation in the
    // fourth frame, index 3, takes it to 1.
    const std::vector<float> progress = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_NEAR(frames[i].progress, progress[i], 1e-5f);
        EXPECT_EQ(frames[i].built, i >= 3);
        EXPECT_EQ(frames[i].drawn, i != 3) << "only the activating frame keeps the last picture";
    }
}

// The fixture's host lives in the scene being replaced and goes with it, while the kept object
// carries its running routine across. The load takes effect within the call, so no step is needed
// before the checks.
TEST_F(RoutineTest, PersistentObjectsSurviveASingleLoad) {
    SceneManager::RegisterScene("Title", [](Scene&) { GameObject::Create("title"); });
    GameObject* kept = GameObject::Create("SingletonZenda");
    Host* keptHost = kept->AddComponent<Host>();
    keptHost->StartCoroutine(keptHost->Forever("k"));
    GameObject* child = GameObject::Create("child", kept->transform());
    DontDestroyOnLoad(child); // the whole root goes
    Ref<GameObject> dropped = host->gameObject();

    Scene* title = SceneManager::LoadScene("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(SceneManager::GetActiveScene(), title);
    EXPECT_EQ(GameObject::Find("SingletonZenda"), kept);
    EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(keptHost->RunningCoroutineCount(), 1);
    EXPECT_EQ(FindObjectOfType<Host>(), keptHost);
}
