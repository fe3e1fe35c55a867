/*
 * Checks events and their delegates, above all which receivers a raise calls when the list changes
 * or an owner dies, and then the bounds and seeding of the two random sources. Listeners write to
 * the shared trace, which the base fixture clears, so call order can be compared as text.
 */
#include "engine/core/Event.h"
#include "CoreFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/SystemRandom.h"

#include <gmock/gmock.h>

#include <climits>

using namespace engine;
using coretest::Trace;
using ::testing::ElementsAre;

namespace {

class Listener : public Behaviour {
public:
    void OnScore(int v) { Trace().push_back(name() + ":" + std::to_string(v)); }
};

// A receiver that is no engine object; its token ends with it, and that is how a delegate learns
// its owner is gone.
struct Plain {
    LifeToken token;
};

} // namespace

class EventTest : public coretest::CoreTest {};

TEST_F(EventTest, RaiseUsesTheListAtItsStartAndDropsDeadReceivers) {
    Event<int> onScore;
    Listener* a = GameObject::Create("a")->AddComponent<Listener>();
    Listener* b = GameObject::Create("b")->AddComponent<Listener>();
    auto handlerA = Delegate<int>::Method(a, &Listener::OnScore, "OnScore");
    auto handlerB = Delegate<int>::Method(b, &Listener::OnScore, "OnScore");
    Delegate<int> remover;
    // The lambda holds the event and handlerA by reference, so both must outlive the raises. Being
    // first in the list, it changes the list before a and b are called.
    remover = Delegate<int>::Static("remover", [&](int) {
        onScore -= handlerA; // removed during the raise
        onScore += Delegate<int>::Static("late", [](int v) { Trace().push_back("late:" + std::to_string(v)); });
    });
    onScore += remover;
    onScore += handlerA;
    onScore += handlerB;
    EXPECT_TRUE(handlerA == Delegate<int>::Method(a, &Listener::OnScore, "OnScore"));
    EXPECT_FALSE(handlerA == handlerB);

    onScore.Raise(1); // a was subscribed when it began: still called once
    // Otherwise the second raise would subscribe another "late" and the count below would not be
    // 1.
    onScore -= remover;
    Destroy(b->gameObject());
    onScore.Raise(2); // b is gone: dropped, never called
    EXPECT_THAT(Trace(), ElementsAre("a:1", "b:1", "late:2"));
    EXPECT_EQ(onScore.SubscriberCount(), 1);
    onScore.Clear();
    EXPECT_FALSE(onScore.HasSubscribers());
}

TEST_F(EventTest, PlainReceiversWithATokenLapseWithTheirOwner) {
    Event<> onTick;
    int calls = 0;
    auto owner = std::make_unique<Plain>();
    Delegate<> d = Delegate<>::Bind(owner.get(), owner->token, "Tick", [&calls] { ++calls; });
    onTick += d;
    onTick += d; // multicast: twice
    onTick();
    EXPECT_EQ(calls, 2);
    // Removes one of the two equal entries, so the next raise adds one call.
    onTick -= d;
    onTick();
    EXPECT_EQ(calls, 3);
    owner.reset();
    EXPECT_FALSE(d.IsAlive());
    EXPECT_FALSE(onTick.HasSubscribers());
    onTick();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventTest, RandomBounds) {
    struct Case {
        int min;
        int max;
    };
    // The upper bound is excluded, and an empty or reversed range gives min. The span from INT_MIN
    // to INT_MAX does not fit in an int.
    const Case cases[] = {{0, 1}, {-3, 3}, {5, 5}, {7, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            int v = Random::Range(c.min, c.max);
            if (c.min >= c.max) {
                EXPECT_EQ(v, c.min);
            } else {
                EXPECT_GE(v, c.min);
                EXPECT_LT(v, c.max);
            }
        }
    }
    bool sawMax = false;
    for (int i = 0; i < 200; ++i) {
        int v = Random::Range(0, 2);
        // With two possible values, 200 draws without a single 1 are as good as impossible.
        sawMax = sawMax || v == 1;
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        // Unlike the int version, the float range may return its upper bound.
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

    Random::InitState(9);
    int first = Random::Range(0, 1000);
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1000), first);

    // Both generators get the same seed, so their first numbers must agree.
    SystemRandom::SetSeeder([] { return 42u; });
    auto r1 = SystemRandom::Create();
    auto r2 = SystemRandom::Create();
    int n = r1->Next();
    EXPECT_EQ(r2->Next(), n);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, INT_MAX);
    EXPECT_EQ(r1->Next(5, 5), 5);
    EXPECT_EQ(r1->Next(0), 0);
}
