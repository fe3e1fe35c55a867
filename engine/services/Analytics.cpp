#include "engine/services/Analytics.h"

namespace engine {

Analytics::State& Analytics::state() {
    static State s;
    return s;
}

void Analytics::Initialize() {
    state().initialized = true;
}

bool Analytics::IsInitialized() {
    return state().initialized;
}

bool Analytics::LogEvent(const std::string& name) {
    State& s = state();
    if (!s.initialized)
        return false;
    s.events.push_back(name);
    return true;
}

const std::vector<std::string>& Analytics::loggedEvents() {
    return state().events;
}

void Analytics::Reset() {
    state() = State{};
}

} // namespace engine
