/*
 * Checks the per-frame view of input that callers poll: button states, mouse position, any key and
 * the list of touches. Events are fed first and take effect at the next engine step, after which
 * the queries are compared. The two tables run as one continuous story with no reset between rows,
 * so a row's expected values depend on the rows before it and their order matters. The remaining
 * tests cover events fed in mid-frame, rejected input and installing the input phase again after a
 * reset.
 */
#include "InputFixture.h"

#include <functional>

namespace inputtest {
namespace {

using engine::Input;
using engine::PointerPhase;
using engine::TouchPhase;

class InputStateTest : public InputTest {};

TEST_F(InputStateTest, MouseButtonsFrameByFrame) {
    struct Frame {
        const char* name;
        std::function<void()> feed;
        int button;
        // `held` is the state after the frame's events, while `down` and `up` tell of changes
        // within the frame, so a quick click sets both of them and leaves `held` false.
        bool held, down, up, any;
        engine::Vector2 position;
    };
    const Frame frames[] = {
        {"nothing fed yet", [] {}, 0, false, false, false, false, {0, 0}},
        {"press",
         [] {
             Input::FeedMouseButton(0, {10, 20}, true);
         },
         0,
         true,
         true,
         false,
         true,
         {10, 20}},
        {"held", [] {}, 0, true, false, false, false, {10, 20}},
        {"a second press while held is dropped",
         [] {
             // The button is already held, so no new press is counted, but the position that came
             // with the event is taken over.
             Input::FeedMouseButton(0, {11, 21}, true);
         },
         0,
         true,
         false,
         false,
         false,
         {11, 21}},
        {"move and release",
         [] {
             Input::FeedMouseMove({30, 40});
             Input::FeedMouseButton(0, {30, 40}, false);
         },
         0,
         false,
         false,
         true,
         false,
         {30, 40}},
        {"release without press",
         [] {
             Input::FeedMouseButton(0, {5, 5}, false);
         },
         0,
         false,
         false,
         false,
         false,
         {5, 5}},
        {"down and up in one frame",
         [] {
             Input::FeedMouseButton(1, {1, 2}, true);
             Input::FeedMouseButton(1, {1, 2}, false);
         },
         1,
         false,
         true,
         true,
         true,
         {1, 2}},
        {"a key", [] { Input::FeedKeyDown(); }, 1, false, false, false, true, {1, 2}},
        {"a finger",
         [] {
             // A finger counts for anyKeyDown, yet it neither presses mouse button 0 nor moves the
             // mouse position from {1, 2}.
             Input::FeedTouch(4, {9, 9}, PointerPhase::Down);
         },
         0,
         false,
         false,
         false,
         true,
         {1, 2}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        f.feed();
        engine::Engine::Step();
        EXPECT_EQ(Input::GetMouseButton(f.button), f.held);
        EXPECT_EQ(Input::GetMouseButtonDown(f.button), f.down);
        EXPECT_EQ(Input::GetMouseButtonUp(f.button), f.up);
        EXPECT_EQ(Input::anyKeyDown(), f.any);
        EXPECT_EQ(engine::Vector2(Input::mousePosition()), f.position);
    }
    EXPECT_FALSE(Input::GetMouseButton(-3));
    EXPECT_FALSE(Input::GetMouseButtonDown(5));
}

TEST_F(InputStateTest, FingersWithAndWithoutMultiTouch) {
    struct Frame {
        const char* name;
        std::function<void()> feed;
        std::vector<engine::Touch> touches;
    };
    const auto down = [](int id, float x) { Input::FeedTouch(id, {x, 0}, PointerPhase::Down); };
    const auto move = [](int id, float x) { Input::FeedTouch(id, {x, 0}, PointerPhase::Move); };
    const auto up = [](int id, float x) { Input::FeedTouch(id, {x, 0}, PointerPhase::Up); };
    const Frame frames[] = {
        {"two fingers down",
         [&] {
             down(3, 10);
             down(7, 20);
         },
         {{3, {10, 0}, TouchPhase::Began}, {7, {20, 0}, TouchPhase::Began}}},
        {"one moves, one rests",
         [&] { move(3, 15); },
         {{3, {15, 0}, TouchPhase::Moved}, {7, {20, 0}, TouchPhase::Stationary}}},
        {"one lifts, one is cancelled",
         [&] {
             // Finger 7 is fed first but stays second in the list, as the order is not that of the
             // frame's events.
             up(7, 25);
             Input::FeedTouch(3, {16, 0}, PointerPhase::Cancel);
         },
         {{3, {16, 0}, TouchPhase::Canceled}, {7, {25, 0}, TouchPhase::Ended}}},
        {"lifted fingers are gone; strays are dropped", [&] { move(7, 30); }, {}},
        {"multi-touch off: a second finger is ignored",
         [&] {
             // Finger 2 goes down while finger 1 is held and is dropped for its whole stay: its
             // move and lift leave no entry. Once finger 1 is up, a fresh down of finger 2 counts.
             Input::SetMultiTouchEnabled(false);
             down(1, 10);
             down(2, 20);
         },
         {{1, {10, 0}, TouchPhase::Began}}},
        {"... with its moves and lift",
         [&] {
             move(2, 21);
             up(2, 22);
             up(1, 11);
         },
         {{1, {11, 0}, TouchPhase::Ended}}},
        {"the next finger after the lift counts", [&] { down(2, 30); }, {{2, {30, 0}, TouchPhase::Began}}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        f.feed();
        engine::Engine::Step();
        // Stops the test on a wrong count, as the loop below indexes f.touches by the real one.
        ASSERT_EQ(Input::touchCount(), static_cast<int>(f.touches.size()));
        for (int i = 0; i < Input::touchCount(); ++i) {
            engine::Touch t = Input::GetTouch(i);
            EXPECT_EQ(t.fingerId, f.touches[i].fingerId);
            EXPECT_EQ(t.position, f.touches[i].position);
            EXPECT_EQ(t.phase, f.touches[i].phase);
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(InputStateTest, EventsFedDuringAFrameCountFromTheNext) {
    bool fed = false;
    // The hook runs inside the step, after that step has taken in its input, so the key shows at
    // the second step. `fed` keeps it to one key press.
    engine::Engine::AddHook(engine::FramePhase::Animation, [&fed] {
        if (!fed) {
            fed = true;
            Input::FeedKeyDown();
        }
    });
    engine::Engine::Step();
    EXPECT_FALSE(Input::anyKeyDown());
    engine::Engine::Step();
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputStateTest, BadInputIsReported) {
    Input::FeedMouseButton(7, {0, 0}, true);
    engine::Engine::Step();
    EXPECT_FALSE(Input::anyKeyDown());
    // An index out of range gives a touch with finger id -1 and logs an error instead of failing.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Input: mouse button 7 is not one of 0 to 4; the event is dropped",
                          "Input.GetTouch: index 0 is out of range (0 touches)",
                      }));
}

TEST_F(InputStateTest, TheInputPhaseRunsOnceAfterAnEngineReset) {
    // The second round repeats the whole setup after a reset; a single press, release and click in
    // its trace shows that taps are neither lost nor reported twice.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::Engine::Reset();
        Input::Reset();
        MakeCamera("cam", 0);
        MakeItem("a", {0, 0, 0});
        Input::Install();
        Tap(ScreenAt(0, 0));
        EXPECT_EQ(trace, (std::vector<std::string>{"a press", "a release", "a click"}));
        // The trace belongs to the fixture and outlives the engine reset at the top of the round.
        trace.clear();
    }
}

} // namespace
} // namespace inputtest
