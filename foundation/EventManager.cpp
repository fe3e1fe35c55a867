/*
 * Maps each event id to an ordered list of delegates in one static table and calls them in turn on
 * dispatch. Adding, removing and dispatching also clear the id's list of dead listeners. The
 * overload that takes a value wraps it in a payload and goes through the same loop.
 */
#include "foundation/EventManager.h"

#include <algorithm>
#include <string>

std::string EventKeyName(EventKey key) {
    switch (key) {
    case EventKey::NONE:
        return "NONE";
    case EventKey::Test1:
        return "Test1";
    case EventKey::Test2:
        return "Test2";
    case EventKey::UID_WIN_OPEN:
        return "UID_WIN_OPEN";
    case EventKey::UID_WIN_CLOSE:
        return "UID_WIN_CLOSE";
    case EventKey::ADAPTIVE_CAMERA:
        return "ADAPTIVE_CAMERA";
    case EventKey::MOB_AD_INIT:
        return "MOB_AD_INIT";
    case EventKey::MOB_AD_ENABLE_STATUS:
        return "MOB_AD_ENABLE_STATUS";
    case EventKey::MOB_AD_BANNER_LOAD:
        return "MOB_AD_BANNER_LOAD";
    case EventKey::REMOVE_AD_BANNER:
        return "REMOVE_AD_BANNER";
    case EventKey::REMOVE_AD_ALL:
        return "REMOVE_AD_ALL";
    case EventKey::GAME_FEEDBACK:
        return "GAME_FEEDBACK";
    case EventKey::FIRE_BASE_REMOTE_CFG_INIT:
        return "FIRE_BASE_REMOTE_CFG_INIT";
    case EventKey::GUIDE_DEC:
        return "GUIDE_DEC";
    }
    // Reached only by a value without an enumerator: 99 cast to EventKey gives "99". Having no
    // default case lets a compiler warn when a new enumerator is not handled above.
    return std::to_string(static_cast<std::int32_t>(key));
}

std::map<EventKey, std::vector<EventManager::Listener>>& EventManager::Table() {
    static std::map<EventKey, std::vector<Listener>> table;
    return table;
}

// A dead listener's receiver may be freed and its address reused, so dead entries go before any identity
// comparison.
void EventManager::DropDead(EventKey key) {
    auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) {
        return;
    }
    std::erase_if(it->second, [](const Listener& l) { return !l.IsAlive(); });
    if (it->second.empty()) {
        table.erase(it);
    }
}

void EventManager::AddEventListener(EventKey key, Listener listener) {
    if (listener.IsEmpty()) {
        return;
    }
    DropDead(key);
    // Looked up only after DropDead, which may have erased the whole entry; the subscript then
    // makes a new empty list.
    auto& list = Table()[key];
    if (std::find(list.begin(), list.end(), listener) != list.end()) {
        return;
    }
    list.push_back(std::move(listener));
}

void EventManager::RemoveEventListener(EventKey key, const Listener& listener) {
    auto& table = Table();
    auto it = table.find(key);
    if (it == table.end()) {
        return;
    }
    auto found = std::find(it->second.begin(), it->second.end(), listener);
    if (found != it->second.end()) {
        it->second.erase(found);
    }
    // Also erases the entry if the removal above emptied its list, so `it` must not be used after
    // this.
    DropDead(key);
}

void EventManager::DispatchEvent(EventKey key, EventMessageArgs* args) {
    auto& table = Table();
    auto it = table.find(key);
    if (it != table.end()) {
        // The copy is walked because a listener may add or remove listeners, which would
        // invalidate iterators into the live list. One removed during the dispatch is still called
        // in this round, and one added waits for the next.
        const std::vector<Listener> snapshot = it->second;
        for (const Listener& listener : snapshot) {
            listener.Invoke(args); // skips a listener whose receiver is gone
        }
        // Searches by key again, since a listener may have erased the entry that `it` pointed to.
        DropDead(key);
    }
    if (args != nullptr) {
        args->Dispose();
    }
}

void EventManager::DispatchEvent(EventKey key, const engine::Variant& value) {
    // The payload lives on this stack frame, so a listener must not keep the pointer after it
    // returns.
    EventMessageArgs args;
    args.AddOrReplace(EventKeyName(key), value);
    DispatchEvent(key, &args);
}

const std::map<EventKey, std::vector<EventManager::Listener>>& EventManager::events() {
    // Keys are collected first because DropDead may erase the very map entry a loop over the table
    // stands on.
    std::vector<EventKey> keys;
    for (const auto& entry : Table()) {
        keys.push_back(entry.first);
    }
    for (EventKey key : keys) {
        DropDead(key);
    }
    return Table();
}

void EventManager::Reset() {
    Table().clear();
}
