#pragma once
// The remote-configuration service: defaults set by the game, a fetch and an activation. The fetch's completion
// runs on a task thread of the service; this stand-in calls it directly from the calling thread, so callers must
// move it to the main thread themselves. With nothing fetched every key answers its default.
//
// Tests script the fetch: its error text and the values it brings.
#include <functional>
#include <map>
#include <string>

namespace engine {

class RemoteConfig {
public:
    static void SetDefaults(std::map<std::string, std::string> defaults);
    // Fetches and activates; `onComplete(errorText)` with "" on success.
    static void FetchAndActivate(std::function<void(const std::string& errorText)> onComplete);
    // The activated value, else the default; "true"/"1" read as true.
    static bool GetBool(const std::string& key);
    static std::string GetString(const std::string& key);

    // Scripting for tests: what the next fetch brings, or the error it fails with.
    static void SetRemoteValue(const std::string& key, std::string value);
    static void SetFetchError(std::string errorText);

    static void Reset();

private:
    struct State {
        std::map<std::string, std::string> defaults;
        std::map<std::string, std::string> remote;
        std::map<std::string, std::string> active;
        std::string fetchError;
    };
    static State& state();
};

} // namespace engine
