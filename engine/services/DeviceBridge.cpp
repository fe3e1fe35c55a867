#include "engine/services/DeviceBridge.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine {

DeviceBridge::State& DeviceBridge::state() {
    static State s;
    return s;
}

void DeviceBridge::QueueReport() {
    State& s = state();
    const int generation = s.generation;
    const int frame = Time::frameCount();
    const std::string text = s.connected ? "1" : "0";
    MainThreadQueue::Post([generation, frame, text] { Deliver(generation, frame, text); });
}

void DeviceBridge::Deliver(int generation, int postedFrame, const std::string& text) {
    State& now = state();
    if (now.generation != generation || !now.listener)
        return;
    // Posted from an input handler of this same frame: the queue drains right after input, so the report waits
    // one more frame to keep it off the registering frame.
    if (Time::frameCount() == postedFrame) {
        MainThreadQueue::Post([generation, postedFrame, text] { Deliver(generation, postedFrame, text); });
        return;
    }
    Listener listener = now.listener; // the listener may unregister itself
    listener(text);
}

void DeviceBridge::RegisterNetworkChange(Listener listener) {
    State& s = state();
    ++s.generation;
    s.listener = std::move(listener);
    if (s.listener)
        QueueReport();
}

void DeviceBridge::UnregisterNetworkChange() {
    State& s = state();
    ++s.generation;
    s.listener = nullptr;
}

bool DeviceBridge::IsRegistered() {
    return static_cast<bool>(state().listener);
}

bool DeviceBridge::IsConnected() {
    return state().connected;
}

void DeviceBridge::SetConnected(bool connected) {
    State& s = state();
    if (s.connected == connected)
        return;
    s.connected = connected;
    if (s.listener)
        QueueReport();
}

void DeviceBridge::Reset() {
    State& s = state();
    s.connected = true;
    s.listener = nullptr;
    ++s.generation;
}

} // namespace engine
