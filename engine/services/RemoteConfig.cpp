#include "engine/services/RemoteConfig.h"

namespace engine {

RemoteConfig::State& RemoteConfig::state() {
    static State s;
    return s;
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
    state().defaults = std::move(defaults);
}

void RemoteConfig::FetchAndActivate(std::function<void(const std::string& errorText)> onComplete) {
    State& s = state();
    const std::string error = s.fetchError;
    if (error.empty())
        s.active = s.remote;
    if (onComplete)
        onComplete(error);
}

std::string RemoteConfig::GetString(const std::string& key) {
    const State& s = state();
    if (auto it = s.active.find(key); it != s.active.end())
        return it->second;
    if (auto it = s.defaults.find(key); it != s.defaults.end())
        return it->second;
    return "";
}

bool RemoteConfig::GetBool(const std::string& key) {
    const std::string value = GetString(key);
    return value == "true" || value == "1";
}

void RemoteConfig::SetRemoteValue(const std::string& key, std::string value) {
    state().remote[key] = std::move(value);
}

void RemoteConfig::SetFetchError(std::string errorText) {
    state().fetchError = std::move(errorText);
}

void RemoteConfig::Reset() {
    state() = State{};
}

} // namespace engine
