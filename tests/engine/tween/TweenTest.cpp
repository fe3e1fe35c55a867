/*
 * Checks single tweens: what they animate, how delay, easing and loops shape the value over time,
 * and how they end. The tests make a tween through Tweens, keep the returned handle, advance
 * frames with Run() and read back the target, callback counts or the handle's IsActive(). Several
 * are tables whose rows hold the expected values for one shared body; where tweens of one row
 * could disturb the next, the body calls Tweens::Reset() first. A handle only refers to a tween
 * kept in the registry, so copying or dropping it does not stop the tween.
 */
#include "TweenFixture.h"

#include "engine/core/LifeToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using tweentest::Tint;

namespace {

class TweenTest : public tweentest::TweenTest {};

std::vector<float> Xyz(Vector3 v) {
    return {v.x, v.y, v.z};
}

std::vector<float> Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// ASSERT_EQ returns from this helper, not from the calling test, and keeps the loop from indexing
// past the end when the sizes differ.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "component " << i;
    }
}

// What each kind of tween animates, read half-way (linear) and at the end.
struct ValueCase {
    const char* name;
    // May first put the target into a starting state, as the y and rotation rows do; the tween
    // then has to begin from there.
    std::function<Tweener(Transform* t, Tint* tint, float* value)> make;
    std::function<std::vector<float>(Transform* t, Tint* tint, float* value)> read;
    std::vector<float> half;
    std::vector<float> end;
};

// The rows last 1 s and are set to linear ease, so at 0.5 s the value lies half-way between start
// and end, or half-way along the length of a path.
TEST_F(TweenTest, EachKindOfTweenMovesItsValueFromWhereItStartsToItsEnd) {
    // Sets world and local positions apart: the child starts at local 0 and world 10, so the world
    // move to 14 reads 12 half-way, and mixing up the two spaces would show.
    const Vector3 parentAt(10.0f, 0.0f, 0.0f);
    auto local = [](Transform* t, Tint*, float*) { return Xyz(t->localPosition()); };
    auto world = [](Transform* t, Tint*, float*) { return Xyz(t->position()); };
    // Reads a rotation as the direction its right axis points to, which does not depend on how the
    // angles are written. Turned -45 degrees about z it gives (0.7071, -0.7071, 0).
    auto right = [](Transform* t, Tint*, float*) { return Xyz(t->rotation() * Vector3::right()); };
    auto color = [](Transform*, Tint* tint, float*) { return Rgba(tint->color); };
    const ValueCase cases[] = {
        {"local move",
         [](Transform* t, Tint*, float*) {
             return Tweens::LocalMove(t, {2, 4, 0}, 1.0f);
         },
         local,
         {1, 2, 0},
         {2, 4, 0}},
        {"world move",
         [](Transform* t, Tint*, float*) {
             return Tweens::Move(t, {14, 2, 0}, 1.0f);
         },
         world,
         {12, 1, 0},
         {14, 2, 0}},
        {"local y keeps x and z",
         [](Transform* t, Tint*, float*) {
             t->SetLocalPosition({1, 0, 3});
             return Tweens::LocalMoveY(t, 4, 1.0f);
         },
         local,
         {1, 2, 3},
         {1, 4, 3}},
        {"world x",
         [](Transform* t, Tint*, float*) { return Tweens::MoveX(t, 12, 1.0f); },
         world,
         {11, 0, 0},
         {12, 0, 0}},
        {"local z",
         [](Transform* t, Tint*, float*) { return Tweens::LocalMoveZ(t, -2, 1.0f); },
         local,
         {0, 0, -1},
         {0, 0, -2}},
        {"scale",
         [](Transform* t, Tint*, float*) {
             return Tweens::Scale(t, {0, 0, 1}, 1.0f);
         },
         [](Transform* t, Tint*, float*) { return Xyz(t->localScale()); },
         {0.5f, 0.5f, 1},
         {0, 0, 1}},
        {"rotation about z",
         [](Transform* t, Tint*, float*) {
             return Tweens::LocalRotate(t, {0, 0, -90}, 1.0f);
         },
         right,
         {0.7071068f, -0.7071068f, 0},
         {0, -1, 0}},
        {"rotation the short way round",
         [](Transform* t, Tint*, float*) {
             // From -18 to 18 the short way passes 0, where right is (1, 0, 0). Blending 342 to 18
             // as plain numbers would pass 180 and point the opposite way.
             t->SetLocalEulerAngles({0, 0, -18});
             return Tweens::LocalRotate(t, {0, 0, 18}, 1.0f);
         },
         right,
         {1, 0, 0},
         {0.9510565f, 0.3090170f, 0}},
        {"colour",
         [](Transform*, Tint* tint, float*) {
             return Tweens::ColorTo(tint, {0, 0.5f, 1, 0}, 1.0f);
         },
         color,
         {0.5f, 0.75f, 1, 0.5f},
         {0, 0.5f, 1, 0}},
        {"alpha only",
         [](Transform*, Tint* tint, float*) {
             tint->color = {1, 0, 0, 1};
             return Tweens::Fade(tint, 0, 1.0f);
         },
         color,
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0}},
        {"float through getter and setter",
         [](Transform*, Tint*, float* value) {
             *value = 2;
             // The getter supplies the start, 2, so half-way to 6 is 4. Both lambdas hold a
             // pointer to a local of the loop, which stays valid because the tween ends within the
             // same pass.
             return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 6, 1.0f);
         },
         [](Transform*, Tint*, float* value) { return std::vector<float>{*value}; },
         {4},
         {6}},
        // Length 4: half-way is 2 along the first segment of 3.
        {"local path",
         [](Transform* t, Tint*, float*) {
             return Tweens::LocalPath(t, {{3, 0, 0}, {3, 1, 0}}, 1.0f);
         },
         local,
         {2, 0, 0},
         {3, 1, 0}},
        {"world path",
         [](Transform* t, Tint*, float*) {
             // From world (10, 0, 0) it is 4 up and then 2 across, 6 in length; half-way is 3
             // along, still on the first segment.
             return Tweens::Path(t, {{10, 4, 0}, {12, 4, 0}}, 1.0f);
         },
         world,
         {10, 3, 0},
         {12, 4, 0}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = NewTransform("parent");
        parent->SetLocalPosition(parentAt);
        Transform* t = NewTransform("child");
        t->SetParent(parent, false);
        Tint* tint = t->gameObject()->AddComponent<Tint>();
        float value = 0.0f;

        Tweener tween = c.make(t, tint, &value).SetEase(Ease::Linear);
        Run(0.5);
        ExpectNear(c.read(t, tint, &value), c.half);
        Run(0.5);
        ExpectNear(c.read(t, tint, &value), c.end);
        EXPECT_FALSE(tween.IsActive());
    }
}

// The start value is read when the delay ends, not at creation: x is 2 by then, so half a second
// later it is 2 + 0.75 * 2 = 3.5. Read at creation, it would give 0.75 * 4 = 3.
TEST_F(TweenTest, DelayWaitsThenStartsFromTheValueOfThatMomentWithQuadOut) {
    Transform* t = NewTransform();
    int starts = 0;
    Tweener tween = Tweens::LocalMoveX(t, 4, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.25);
    EXPECT_EQ(starts, 0);
    t->SetLocalPosition({2, 0, 0}); // moved by something else during the delay
    Run(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.0f);
    Run(0.5);
    // Quad-out is 0.75 of the way at half time.
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(t->localPosition().x, 4.0f);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    int loops;
    LoopType type;
    // x after 0.5, 1.25, 1.75, 2.5 and 3.25 s of a linear 0 -> 1 pass of 1 s.
    std::vector<float> xs;
    int completions; // by 3.25 s
};

TEST_F(TweenTest, LoopsRestartOrPlayBackAndForth) {
    // A yoyo runs its odd passes forwards and its even ones back. The endless one is 0.25 s into
    // its fourth pass at 3.25 s, so x is 1 - 0.25 = 0.75. Finite rows keep their last value: two
    // yoyo passes end at 0, three at 1.
    const LoopCase cases[] = {
        {2, LoopType::Restart, {0.5f, 0.25f, 0.75f, 1, 1}, 1},
        {2, LoopType::Yoyo, {0.5f, 0.75f, 0.25f, 0, 0}, 1},
        {3, LoopType::Yoyo, {0.5f, 0.75f, 0.25f, 0.5f, 1}, 1},
        {-1, LoopType::Restart, {0.5f, 0.25f, 0.75f, 0.5f, 0.25f}, 0},
        {-1, LoopType::Yoyo, {0.5f, 0.75f, 0.25f, 0.5f, 0.75f}, 0},
    };
    const double times[] = {0.5, 1.25, 1.75, 2.5, 3.25};
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        Tweens::Reset();
        Transform* t = NewTransform();
        int starts = 0;
        int completions = 0;
        Tweener tween = Tweens::LocalMoveX(t, 1, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStart([&] { ++starts; })
                            .OnComplete([&] { ++completions; });
        double now = 0.0;
        for (std::size_t i = 0; i < std::size(times); ++i) {
            Run(times[i] - now);
            now = times[i];
            EXPECT_NEAR(t->localPosition().x, c.xs[i], 1e-4f) << "at " << now;
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(tween.IsActive(), c.completions == 0);
    }
}

TEST_F(TweenTest, NothingRunsAtCreationAndAZeroLengthTweenEndsAtTheNextUpdate) {
    Transform* t = NewTransform();
    std::vector<std::string> trace;
    // A zero-length pass repeated without end would never get anywhere, so the tween has to finish
    // in one update despite the -1.
    Tweener tween = Tweens::LocalMoveX(t, 3, 0.0f)
                        .SetLoops(-1)
                        .OnStart([&] { trace.push_back("start"); })
                        .OnUpdate([&] { trace.push_back("update x=" + std::to_string(int(t->localPosition().x))); })
                        .OnComplete([&] { trace.push_back("complete"); });
    Tweener call = Tweens::DelayedCall(0.0f, [&] { trace.push_back("call"); });
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(tween.IsActive());
    Run(0.01);
    // One update brings the start, the write of the end value, the update callback and the
    // completion, in that order; the delayed call, made second, follows.
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "update x=3", "complete", "call"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(call.IsActive());
}

struct ByCase {
    const char* name;
    std::function<int()> act;
    int acted;
    std::vector<std::string> killed;    // inactive afterwards
    std::vector<std::string> completed; // completion ran, value at the end
};

TEST_F(TweenTest, KillAndCompleteReachTweensByIntIdStringIdOrTarget) {
    Transform* target = NewTransform("target");
    // Int 7 and string "7" are separate ids, as are int 8 and string "8", so the last row finds
    // nothing. A lookup by target takes both tweens on it, with or without an id.
    const ByCase cases[] = {
        {"kill int id", [] { return Tweens::Kill(7); }, 1, {"int 7"}, {}},
        {"kill string id", [] { return Tweens::Kill("7"); }, 1, {"string 7"}, {}},
        {"kill target", [target] { return Tweens::KillTarget(target); }, 2, {"on target", "on target, id 8"}, {}},
        {"kill and complete", [] { return Tweens::Kill(8, true); }, 1, {"on target, id 8"}, {"on target, id 8"}},
        {"complete string id", [] { return Tweens::Complete("7"); }, 1, {"string 7"}, {"string 7"}},
        {"complete all on the target",
         [target] { return Tweens::CompleteTarget(target); },
         2,
         {"on target", "on target, id 8"},
         {"on target", "on target, id 8"}},
        {"unknown id", [] { return Tweens::Kill(9) + Tweens::Complete("8"); }, 0, {}, {}},
    };
    for (const ByCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        target->SetLocalPosition(Vector3::zero());
        std::vector<std::string> completed;
        struct Made {
            std::string name;
            Tweener tween;
            Transform* moved;
        };
        std::vector<Made> made;
        auto make = [&](std::string name, Transform* moved) {
            Tweener tw = Tweens::LocalMoveY(moved, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&completed, name] {
                completed.push_back(name);
            });
            // Stored before the caller sets an id on the returned copy. Both handles refer to the
            // same tween, so the stored one still sees it end.
            made.push_back({name, tw, moved});
            return tw;
        };
        make("int 7", NewTransform()).SetId(7);
        make("string 7", NewTransform()).SetId("7");
        make("on target", target);
        make("on target, id 8", target).SetId(8);
        Run(0.25);

        EXPECT_EQ(c.act(), c.acted);
        EXPECT_EQ(completed, c.completed);
        for (const Made& m : made) {
            bool killed = std::find(c.killed.begin(), c.killed.end(), m.name) != c.killed.end();
            EXPECT_EQ(m.tween.IsActive(), !killed) << m.name;
        }
        Run(0.25); // the rest play on; the stopped ones stay where they stopped
        for (const Made& m : made) {
            bool done = std::find(c.completed.begin(), c.completed.end(), m.name) != c.completed.end();
            bool killed = std::find(c.killed.begin(), c.killed.end(), m.name) != c.killed.end();
            // Two tweens write the target's y, so its value would not tell which of them stopped.
            if (m.moved != target) {
                // Each tween stood at 0.25 when the row's action ran. Done is tested first,
                // because a completed tween is listed as killed too.
                EXPECT_FLOAT_EQ(m.moved->localPosition().y, done ? 1.0f : (killed ? 0.25f : 0.5f)) << m.name;
            }
        }
    }
}

// The tween reaches its end after two frames. From then on it is active but idle: the third frame
// brings no update callback, and Complete() does not run the completion a second time. Kill() is
// what takes it out of the count.
TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysActiveAtItsEndUntilKilled) {
    float value = 0.0f;
    int polls = 0;
    int completions = 0;
    Tweener wait = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                       .SetAutoKill(false)
                       .OnUpdate([&] { ++polls; })
                       .OnComplete([&] { ++completions; });
    Run(0.25);
    Run(0.25);
    Run(0.25);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(wait.IsActive());
    wait.Complete();
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(completions, 1);
    wait.Kill();
    EXPECT_FALSE(wait.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

enum class Gone { TargetObject, TargetComponent, CompletionOwner, LinkedToken };

TEST_F(TweenTest, ATweenWhoseTargetOrCallbackOwnerIsDestroyedEndsSilentlyWithoutTouchingIt) {
    for (Gone gone : {Gone::TargetObject, Gone::TargetComponent, Gone::CompletionOwner, Gone::LinkedToken}) {
        SCOPED_TRACE(static_cast<int>(gone));
        Tweens::Reset();
        int writes = 0;
        bool completed = false;
        Tint* tint = GameObject::Create("sprite")->AddComponent<Tint>();
        tint->writes = &writes;
        GameObject* owner = GameObject::Create("owner");
        auto token = std::make_unique<LifeToken>();

        Tweener tween = Tweens::Fade(tint, 0, 1.0f);
        if (gone == Gone::CompletionOwner) {
            // Naming an owner ties the tween to it: once the owner is gone the whole tween stops,
            // not just the callback.
            tween.OnComplete(owner, [&] { completed = true; });
        } else {
            tween.OnComplete([&] { completed = true; });
        }
        if (gone == Gone::LinkedToken) {
            tween.SetLink(*token);
        }
        Run(0.25);
        // The tween must have written once before the destruction; a count that is still 1 at the
        // end then shows that nothing was written afterwards.
        ASSERT_EQ(writes, 1);
        switch (gone) {
        case Gone::TargetObject:
            Destroy(tint->gameObject());
            break;
        case Gone::TargetComponent:
            Destroy(tint);
            break;
        case Gone::CompletionOwner:
            Destroy(owner);
            break;
        case Gone::LinkedToken:
            token.reset();
            break;
        }
        // The tween sees it gone in the next frame, then a destroyed object is freed at that frame's end.
        Run(0.25);
        Run(1.0);
        EXPECT_EQ(writes, 1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(completed);
    }
}

// OnStart runs before the first write, in the same update. The object is marked for destruction
// but not yet freed at that point, so the tween has to look at its target again after the
// callback.
TEST_F(TweenTest, ATargetDestroyedByTheTweensOwnStartIsNeverWritten) {
    int writes = 0;
    Tint* tint = GameObject::Create("sprite")->AddComponent<Tint>();
    tint->writes = &writes;
    Tweener tween = Tweens::ColorTo(tint, Color::clear(), 1.0f).OnStart([tint] { Destroy(tint->gameObject()); });
    Run(0.25);
    Run(0.25);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(tween.IsActive());
}

struct OwnCallbackCase {
    const char* name;
    bool inStart;  // else in the update callback
    bool complete; // Complete() instead of Kill()
    int updates;   // update callbacks seen
    int completions;
    float x; // after 1.5 s
};

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallbacks) {
    const OwnCallbackCase cases[] = {
        {"kill from start", true, false, 0, 0, 0.0f},
        {"kill from update", false, false, 1, 0, 0.25f},
        {"complete from start", true, true, 2, 1, 1.0f},
        {"complete from update", false, true, 2, 1, 1.0f},
    };
    for (const OwnCallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tweens::Reset();
        Transform* t = NewTransform();
        int updates = 0;
        int completions = 0;
        // Created empty, so that the callbacks can capture the handle before the tween exists; it
        // is filled in below. Shared ownership keeps it alive as long as a callback holds it.
        auto self = std::make_shared<Tweener>();
        auto act = [self, &c] {
            if (c.complete) {
                self->Complete();
            } else {
                self->Kill();
            }
        };
        *self = Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        if (c.inStart) {
            self->OnStart(act).OnUpdate([&] { ++updates; });
        } else {
            self->OnUpdate([&, act] {
                // Acts on the first call alone. Completing brings a second update call, which
                // would otherwise call Complete() again.
                if (++updates == 1) {
                    act();
                }
            });
        }
        Run(0.25);
        Run(0.25);
        Run(1.0);
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(completions, c.completions);
        // Killing keeps the last value written: 0 when done from the start callback, which runs
        // before the first write, and 0.25 from the first update callback, which runs after it.
        EXPECT_FLOAT_EQ(t->localPosition().x, c.x);
        EXPECT_FALSE(self->IsActive());
    }
}

TEST_F(TweenTest, TweensRunInScaledGameTimeAndStandStillAtTimeScaleZero) {
    Transform* t = NewTransform();
    // The handle is dropped at once; the registry keeps the tween playing.
    Tweens::LocalMoveX(t, 1, 1.0f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);

    Time::SetTimeScale(0.0f);
    int calls = 0;
    Tweens::DelayedCall(0.1f, [&] { ++calls; });
    Tweens::NewSequence().AppendCallback([&] { ++calls; });
    Run(1.0);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.25f);
    EXPECT_EQ(calls, 0);

    Time::SetTimeScale(1.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0.5f);
    // The first frame with moving time lasts 0.25 s, enough for the 0.1 s delay and for the
    // sequence of no length.
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, ResetsForgetEveryTweenWithoutRunningIt) {
    bool ran = false;
    Tweener before = Tweens::DelayedCall(0.1f, [&] { ran = true; });
    // Resetting the engine drops the tweens as well: the count below finds just the one made after
    // it.
    Engine::Reset();
    Tweener after = Tweens::DelayedCall(0.1f, [] {});
    EXPECT_FALSE(before.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Tweens::Reset();
    EXPECT_FALSE(after.IsActive());
    Run(0.25);
    EXPECT_FALSE(ran);
}

TEST_F(TweenTest, BadInputGivesAnInactiveHandleAndAnError) {
    const std::function<Tweener()> cases[] = {
        [] { return Tweens::LocalMove(nullptr, Vector3::one(), 1.0f); },
        [] { return Tweens::Scale(nullptr, Vector3::one(), 1.0f); },
        [] { return Tweens::Fade(nullptr, 0.0f, 1.0f); },
        [] {
            return Tweens::To(
                nullptr, [](float) {}, 1.0f, 1.0f);
        },
        [this] { return Tweens::LocalPath(NewTransform(), {}, 1.0f); },
    };
    for (const auto& make : cases) {
        errors.clear();
        // An inactive handle takes the whole chain and Complete() without effect or further log
        // lines, so the single error comes from the creation. FAIL() catches a completion that
        // runs anyway.
        Tweener tween = make().SetEase(Ease::InBack).SetLoops(2).SetId(1).OnComplete([] { FAIL(); });
        tween.Complete();
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(errors.size(), 1u);
    }
    Run(0.25);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
