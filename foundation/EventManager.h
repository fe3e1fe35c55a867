#pragma once
// The process-wide event bus, keyed by EventKey. Main thread only. Listeners are delegates: the same receiver
// and method name is the same listener, so adding it twice keeps one entry and removal finds it. A listener
// whose receiver has been destroyed is dropped, never called.
#include "engine/core/Delegate.h"
#include "foundation/EventKey.h"
#include "foundation/EventMessageArgs.h"

#include <map>
#include <vector>

class EventManager {
public:
    using Listener = engine::Delegate<EventMessageArgs*>;

    // Appends the listener to the id's list unless the same one is already there.
    static void AddEventListener(EventKey key, Listener listener);
    // Removes it; the id's entry goes when its list becomes empty. Unknown ids and listeners are ignored.
    static void RemoveEventListener(EventKey key, const Listener& listener);
    // Calls the listeners of the id as they were when the dispatch began, in the order they were added, then
    // empties `args` (also when nobody listens). `args` may be null: listeners then get null.
    static void DispatchEvent(EventKey key, EventMessageArgs* args = nullptr);
    // A fresh payload holding `value` under the id's member name ("GUIDE_DEC"), dispatched as above.
    static void DispatchEvent(EventKey key, const engine::Variant& value);

    // The ids with listeners and their lists (destroyed receivers already dropped).
    static const std::map<EventKey, std::vector<Listener>>& events();

    // Drops every listener; for tests.
    static void Reset();

private:
    static std::map<EventKey, std::vector<Listener>>& Table();
    static void DropDead(EventKey key);
};
