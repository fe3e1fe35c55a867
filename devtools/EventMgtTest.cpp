/*
 * Exercises the event bus from registration to delivery. Start registers the listeners and the
 * button's click; the click sends one event without arguments and one with them, and the handlers
 * log what arrives. Both handlers therefore test for null or empty arguments before reading any.
 */
#include "devtools/EventMgtTest.h"

#include "engine/log/Log.h"
#include "foundation/EventManager.h"

void EventMgtTest::Start() {
    using Listener = EventManager::Listener;
    EventManager::AddEventListener(EventKey::Test1, Listener::Method(this, &EventMgtTest::OnTest1, "OnTest1"));
    EventManager::AddEventListener(EventKey::Test1, Listener::Method(this, &EventMgtTest::OnTest1, "OnTest1"));
    EventManager::AddEventListener(EventKey::Test2, Listener::Method(this, &EventMgtTest::OnTest2, "OnTest2"));
    // The click sends Test1 without arguments, so this subscription exercises the early return in
    // OnTest2.
    EventManager::AddEventListener(EventKey::Test1, Listener::Method(this, &EventMgtTest::OnTest2, "OnTest2"));
    if (engine::Button* button = BtnEvent.Get())
        button->onClick.Add(engine::Delegate<>::Bind(this, "OnHandleEvent", [this] { OnHandleEvent(); }));
}

void EventMgtTest::OnHandleEvent() {
    EventManager::DispatchEvent(EventKey::Test1);
    EventMessageArgs args;
    args.AddOrReplace("status", engine::Variant(true));
    // The whole struct travels as one value; OnTest2 has to ask for the same key and type.
    args.AddOrReplace("message", engine::Variant::Record(TestMsg{"This is Name", 99}));
    // Listeners get a pointer to a local, so they must not keep it after this method returns.
    EventManager::DispatchEvent(EventKey::Test2, &args);
}

void EventMgtTest::OnTest1(EventMessageArgs* args) {
    if (args == nullptr || args->Count() == 0)
        engine::Log::Info("为空");
}

void EventMgtTest::OnTest2(EventMessageArgs* args) {
    if (args == nullptr || args->Count() == 0)
        return;
    const TestMsg message = args->Get<TestMsg>("message");
    // Nothing is stored under the empty key, so this reads One, silently.
    [[maybe_unused]] const TestEnum kind = args->Get<TestEnum>("");
    engine::Log::Info(message.name);
    engine::Log::Info(args->Get<bool>("status") ? "True" : "False");
}
