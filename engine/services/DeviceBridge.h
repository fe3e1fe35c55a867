#pragma once
// The device itself as the bridge's native side sees it: its connection and the phone's network watcher. Once a
// listener registers, the watcher reports the current state, and afterwards every change, as the native message
// text ("1" connected, "0" not). Reports arrive on the main thread through the main-thread queue, always on a
// later frame than the one that registered or changed the state, never inside the registration.
//
// A desktop counts as connected unless told otherwise: the app's --offline option and tests call SetConnected.
// Changing the state while nobody listens only changes what the next registration reports.
#include <functional>
#include <string>

namespace engine {

class DeviceBridge {
public:
    using Listener = std::function<void(const std::string& netRes)>;

    // Replaces any earlier listener and queues one report of the current state.
    static void RegisterNetworkChange(Listener listener);
    // No further reports (reports already queued are dropped when they arrive).
    static void UnregisterNetworkChange();
    static bool IsRegistered();

    static bool IsConnected();
    // The device's connection; a change queues a report to the registered listener.
    static void SetConnected(bool connected);

    // Connected, nobody listening; for tests.
    static void Reset();

private:
    struct State {
        bool connected = true;
        Listener listener;
        int generation = 0; // bumped on every (un)registration, so stale queued reports are dropped
    };
    static State& state();
    static void QueueReport();
    static void Deliver(int generation, int postedFrame, const std::string& text);
};

} // namespace engine
