/*
 * Checks calls that ZendaCoroutine puts off by seconds or by frames. A Receiver appends its
 * object's name and the frame count to the shared Trace, so one list shows which call ran and on
 * which frame. The tests queue calls, move the engine on with Step or Advance, then compare Trace
 * with the component's record count. Frame numbers in the expected strings include all steps a
 * test has already made.
 */
#include "foundation/ZendaCoroutine.h"

#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using engine::Engine;
using engine::GameObject;
using engine::LogLevel;
using foundationtest::Trace;

namespace {

class Receiver : public engine::Behaviour {
public:
    void Fire() { Trace().push_back(name() + " @" + std::to_string(engine::Time::frameCount())); }
    // Builds a new Action at each call, so the lookups and stops below rely on actions being equal
    // by receiver and method.
    ZendaCoroutine::Action Action() { return ZendaCoroutine::Action::Method(this, &Receiver::Fire, "Fire"); }
};

class ZendaCoroutineTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The component is reached through a static accessor, so the reset must come before
        // Instance() for a test to start without older records.
        ZendaCoroutine::ResetInstance();
        zc = ZendaCoroutine::Instance();
        receiver = GameObject::Create("r")->AddComponent<Receiver>();
    }
    ZendaCoroutine* zc = nullptr;
    Receiver* receiver = nullptr;
};

} // namespace

TEST_F(ZendaCoroutineTest, ZeroRunsAtOnceAndBadInputIsRefused) {
    const std::string delayWarning = "Method is null or delayTime < 0 please check~!";
    const std::string frameWarning = "Method is null or yieldCount <0 please check~!";
    struct Case {
        const char* what;
        bool frames;
        bool empty;
        // Seconds in the delay rows; in the frame rows it is cast to int, so -1.0f becomes -1.
        float amount;
        bool runsNow;
        std::string warning;
    };
    const Case cases[] = {
        {"delay 0", false, false, 0.0f, true, ""},
        {"delay -0.5", false, false, -0.5f, false, delayWarning},
        {"delay of nothing", false, true, 1.0f, false, delayWarning},
        {"frame 0", true, false, 0.0f, true, ""},
        {"frame -1", true, false, -1.0f, false, frameWarning},
        {"frame of nothing", true, true, 2.0f, false, frameWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trace().clear();
        lines.clear();
        const ZendaCoroutine::Action action = c.empty ? ZendaCoroutine::Action() : receiver->Action();
        if (c.frames) {
            zc->MethodFrame(action, static_cast<int>(c.amount));
        } else {
            zc->MethodDelay(action, c.amount);
        }
        EXPECT_EQ(Trace().size(), c.runsNow ? 1u : 0u);
        if (c.warning.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Warning, c.warning}}));
        }
        EXPECT_EQ(zc->RecordCount(), 0);
        // Three more steps show that a refused call was not queued and that an immediate one does
        // not run again.
        Engine::Step(3);
        EXPECT_EQ(Trace().size(), c.runsNow ? 1u : 0u);
    }
}

TEST_F(ZendaCoroutineTest, FrameCallRunsOnceOnTheCountedFrameAndLeavesNoRecord) {
    zc->MethodFrame(receiver->Action(), 2);
    EXPECT_TRUE(zc->IsRecorded(receiver->Action()));
    Engine::Step();
    EXPECT_TRUE(Trace().empty());
    Engine::Step();
    EXPECT_EQ(Trace(), std::vector<std::string>{"r @2"});
    EXPECT_EQ(zc->RecordCount(), 0);
    Engine::Step(3);
    EXPECT_EQ(Trace().size(), 1u);
}

TEST_F(ZendaCoroutineTest, EqualActionsBothRunAtTheirOwnTimesAcrossASceneLoad) {
    zc->MethodDelay(receiver->Action(), 0.5f);
    zc->MethodDelay(receiver->Action(), 1.0f);
    EXPECT_EQ(zc->RecordCount(), 1); // only the first pending call of an action is recorded
    auto other = GameObject::Create("persistent")->AddComponent<Receiver>();
    engine::DontDestroyOnLoad(other->gameObject());
    zc->MethodDelay(other->Action(), 0.75f);
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next"); // drops "r" with its scene: its calls are dropped too
    // The persistent object's 0.75 s is reached on the third quarter-second advance, hence "@3".
    // The calls for "r" would have fallen on frames 2 and 4.
    for (int i = 0; i < 4; ++i) {
        Engine::Advance(0.25);
    }
    EXPECT_EQ(Trace(), std::vector<std::string>{"persistent @3"});

    Trace().clear();
    receiver = GameObject::Create("r2")->AddComponent<Receiver>();
    // Four frames have passed, so 0.25 s falls on frame 5 and 0.5 s on frame 6. The shorter delay
    // runs first although it was queued second.
    zc->MethodDelay(receiver->Action(), 0.5f);
    zc->MethodDelay(receiver->Action(), 0.25f);
    for (int i = 0; i < 2; ++i) {
        Engine::Advance(0.25);
    }
    EXPECT_EQ(Trace(), (std::vector<std::string>{"r2 @5", "r2 @6"}));
    EXPECT_EQ(zc->RecordCount(), 0);
}

TEST_F(ZendaCoroutineTest, StopMatchesTheReceiverAsWellAsTheMethod) {
    Receiver* twin = GameObject::Create("twin")->AddComponent<Receiver>();
    zc->MethodDelay(receiver->Action(), 0.25f);
    zc->MethodDelay(twin->Action(), 0.25f);
    // The twin shares the method and the name "Fire", so only the receiver tells the two records
    // apart.
    zc->StopMethodDelay(twin->Action());
    EXPECT_EQ(zc->RecordCount(), 1);
    Engine::Advance(0.25);
    EXPECT_EQ(Trace(), std::vector<std::string>{"r @1"});
}

TEST_F(ZendaCoroutineTest, NothingPendingRunsAfterTheComponentIsDestroyed) {
    zc->MethodDelay(receiver->Action(), 0.25f);
    zc->MethodFrame(receiver->Action(), 1);
    engine::Destroy(zc);
    Engine::Step(10);
    EXPECT_TRUE(Trace().empty());
    // Asking again after the destruction yields a new component with no records.
    ZendaCoroutine* fresh = ZendaCoroutine::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->gameObject()->name(), "SingletonZenda");
    EXPECT_EQ(fresh->RecordCount(), 0);
}
