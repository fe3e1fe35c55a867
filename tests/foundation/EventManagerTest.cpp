/*
 * Exercises the static event bus and the typed payload it passes to listeners. Listener components
 * register a bound method under an event key, a dispatch calls them, and each call leaves a line
 * in the shared Trace that the tests compare. The cases cover order, duplicates, changes made
 * during a dispatch, destroyed receivers and typed reads. The bus is shared by all tests, so they
 * rely on the fixture to reset it and the trace.
 */
#include "foundation/EventManager.h"

#include <functional>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Variant;
using foundationtest::Trace;

namespace {

// Calm is zero, the value a failed enum read falls back to. Stormy is not zero, so a successful
// read can be told from that default.
enum class Mood { Calm = 0, Stormy = 2 };

struct Note {
    std::string name;
    int number = 0;
};

// A receiver that records its calls and can change the listener list from inside its own callback.
// The two switches are set by a test before the dispatch and act on each call while they stay set.
class Listener : public engine::Behaviour {
public:
    void OnEvent(EventMessageArgs* args) {
        // A dispatch without a payload passes null and gives "a null"; a payload with one entry
        // gives "a 1".
        Trace().push_back(name() + (args == nullptr ? " null" : " " + std::to_string(args->Count())));
        if (removeSelf) {
            EventManager::RemoveEventListener(EventKey::Test1, Handler());
        }
        if (addOther != nullptr) {
            EventManager::AddEventListener(EventKey::Test1, addOther->Handler());
        }
        // The bus empties the payload after the dispatch, so a listener that needs the values
        // later has to clone them here.
        if (args != nullptr) {
            kept = args->Clone();
        }
    }
    // Builds a new handler object on each call. Adding twice and removing therefore work only
    // because the bus compares the receiver and method behind the handler, not the object passed
    // in.
    EventManager::Listener Handler() { return EventManager::Listener::Method(this, &Listener::OnEvent, "OnEvent"); }
    bool removeSelf = false;
    Listener* addOther = nullptr;
    EventMessageArgs kept;
};

class EventManagerTest : public foundationtest::FoundationTest {
protected:
    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

} // namespace

TEST_F(EventManagerTest, ListenersRunInAddOrderOnceEach) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventManager::AddEventListener(EventKey::Test1, a->Handler());
    EventManager::AddEventListener(EventKey::Test1, b->Handler());
    // Same receiver and method as the first add, so it neither adds a second entry nor moves a
    // behind b.
    EventManager::AddEventListener(EventKey::Test1, a->Handler());
    EventManager::DispatchEvent(EventKey::Test1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a null", "b null"}));
    EXPECT_EQ(EventManager::events().at(EventKey::Test1).size(), 2u);
}

TEST_F(EventManagerTest, ChangesDuringADispatchTakeEffectFromTheNextOne) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    a->removeSelf = true;
    a->addOther = c;
    EventManager::AddEventListener(EventKey::Test1, a->Handler());
    EventManager::AddEventListener(EventKey::Test1, b->Handler());
    b->removeSelf = true; // b removes itself: still called in this dispatch
    EventManager::DispatchEvent(EventKey::Test1);
    // Both a and b remove themselves and a adds c while the dispatch runs, yet b is still called
    // and c is not yet.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a null", "b null"}));
    Trace().clear();
    EventManager::DispatchEvent(EventKey::Test1);
    // Now a and b are gone and c, which does not remove itself, is the only one left.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"c null"}));
}

TEST_F(EventManagerTest, RemovingTheLastListenerDropsTheIdUntilAddedAgain) {
    Listener* a = Make("a");
    EventManager::RemoveEventListener(EventKey::Test2, a->Handler()); // not registered: ignored
    EventManager::AddEventListener(EventKey::Test2, a->Handler());
    EventManager::RemoveEventListener(EventKey::Test2, a->Handler());
    // The id itself leaves the map; no empty list stays behind.
    EXPECT_EQ(EventManager::events().count(EventKey::Test2), 0u);
    EventManager::AddEventListener(EventKey::Test2, a->Handler());
    EXPECT_EQ(EventManager::events().at(EventKey::Test2).size(), 1u);
}

TEST_F(EventManagerTest, OneValueDispatchUsesTheMemberNameAndEmptiesThePayload) {
    Listener* a = Make("a");
    EventManager::AddEventListener(EventKey::GUIDE_DEC, a->Handler());
    EventManager::DispatchEvent(EventKey::GUIDE_DEC, Variant(3));
    // The single value arrives as a payload with one entry, stored under the name of the event
    // key.
    EXPECT_EQ(Trace(), std::vector<std::string>{"a 1"});
    // The listener's clone is a real copy: the emptying after dispatch does not reach it.
    EXPECT_EQ(a->kept.Get<int>("GUIDE_DEC"), 3);

    EventMessageArgs args;
    args.AddOrReplace("status", true);
    EventManager::DispatchEvent(EventKey::MOB_AD_INIT, &args); // no listener: still emptied
    EXPECT_EQ(args.Count(), 0);
    EXPECT_EQ(EventKeyName(EventKey::ADAPTIVE_CAMERA), "ADAPTIVE_CAMERA");
    // A value with no enum member is given as its number in text.
    EXPECT_EQ(EventKeyName(static_cast<EventKey>(99)), "99");
}

TEST_F(EventManagerTest, ListenerOfADestroyedReceiverIsNeverCalled) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    EventManager::AddEventListener(EventKey::Test1, a->Handler());
    EventManager::AddEventListener(EventKey::Test1, b->Handler());
    // The object is freed only in the Step below, so the first dispatch meets a receiver that is
    // destroyed but still in memory and the second one that is gone. Neither may call it.
    engine::Destroy(a->gameObject());
    EventManager::DispatchEvent(EventKey::Test1);
    engine::Engine::Step(); // frees a
    EventManager::DispatchEvent(EventKey::Test1);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"b null", "b null"}));
    // The entry of a has been dropped from the list, and only b remains.
    EXPECT_EQ(EventManager::events().at(EventKey::Test1).size(), 1u);
}

TEST_F(EventManagerTest, TypedReadsGiveTheDefaultAndLogOnlyAWrongType) {
    GameObject* camera = GameObject::Create("camera");
    GameObject* gone = GameObject::Create("gone");
    EventMessageArgs args;
    args.AddOrReplace("text", "hello");
    args["text"]; // reading through the indexer inserts nothing
    args.AddOrReplace("count", 7);
    args.AddOrReplace("mood", Mood::Stormy);
    args.AddOrReplace("camera", camera);
    args.AddOrReplace("gone", gone);
    args.AddOrReplace("none", Variant());
    args.AddOrReplace("note", Variant::Record(Note{"n", 4}));
    engine::Destroy(gone);

    // The read answers true when it gave the expected value, and logged is the number of exception
    // lines it must add.
    struct Case {
        const char* what;
        std::function<bool()> read;
        int logged;
    };
    // A missing key or a destroyed object gives the default silently, while a value of the wrong
    // type also logs once. There is no conversion between numbers: the int 7 read as float gives
    // 0. An empty value is a valid null for an object but a wrong type for an enum.
    const Case cases[] = {
        {"bool of a string", [&] { return !args.Get<bool>("text"); }, 1},
        {"int of a missing key", [&] { return args.Get<int>("missing") == 0; }, 0},
        {"int", [&] { return args.Get<int>("count") == 7; }, 0},
        {"float of an int", [&] { return args.Get<float>("count") == 0.0f; }, 1},
        {"enum", [&] { return args.Get<Mood>("mood") == Mood::Stormy; }, 0},
        {"enum of none", [&] { return args.Get<Mood>("none") == Mood::Calm; }, 1},
        {"object", [&] { return args.Get<GameObject*>("camera") == camera; }, 0},
        {"destroyed object", [&] { return args.Get<GameObject*>("gone") == nullptr; }, 0},
        {"object of none", [&] { return args.Get<GameObject*>("none") == nullptr; }, 0},
        {"object of an int", [&] { return args.Get<GameObject*>("count") == nullptr; }, 1},
        {"record", [&] { return args.Get<Note>("note").number == 4; }, 0},
        {"record of an int", [&] { return args.Get<Note>("count").number == 0; }, 1},
        {"string", [&] { return args.Get<std::string>("text") == "hello"; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines pile up over the cases, so each case is judged by the difference.
        const int before = Count(LogLevel::Exception);
        EXPECT_TRUE(c.read());
        EXPECT_EQ(Count(LogLevel::Exception) - before, c.logged);
    }
    // Equal totals mean that no line of another level was logged up to here.
    EXPECT_EQ(Count(LogLevel::Exception), static_cast<int>(lines.size()));

    EXPECT_TRUE(args.Contains("none"));
    args.Remove("none");
    EXPECT_FALSE(args.Contains("none"));
    EventMessageArgs small;
    small.AddOrReplace("a", 1);
    small.AddOrReplace("b", Variant());
    small.AddOrReplace("a", 2);
    // Replacing a keeps its place in front of b, and an empty value prints as nothing after the
    // comma.
    EXPECT_EQ(small.ToString(), "[a, 2],[b, ]");
}
