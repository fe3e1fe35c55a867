#pragma once
// The remote-configuration service: typed defaults set by the game, a fetch (with the cache age the caller
// allows), an activation, and typed values by key. This desktop stand-in opens no connection: a fetch brings the
// values of our settings asset "RemoteConfigValues" (assets/settings/RemoteConfigValues.json, a JSON object of
// integers, bools and texts), loaded on the first fetch; an activation makes the fetched values the ones that
// answer. Before activation every key answers its default; a key with neither answers its type's zero.
//
// Each step (SetDefaultsAsync, FetchAsync, ActivateAsync) ends in a TaskResult handed to its continuation. By
// default the continuation runs on the stand-in's worker thread, which is joined at the start of the next frame;
// the game must hand the answer to engine::MainThreadQueue before it touches game state. Tests script each step's
// outcome and whether it answers on the worker thread or inside the call itself.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A remote value: a 64-bit integer, a bool or a text.
using ConfigValue = std::variant<std::int64_t, bool, std::string>;

struct TaskResult {
    // Other stands for any state that is none of the three (the service's "still running" or "created").
    enum class Status { Completed, Canceled, Faulted, Other };
    Status status = Status::Completed;
    // The failure's text when Faulted.
    std::string error;
};

class RemoteConfig {
public:
    static constexpr const char* kValuesAsset = "RemoteConfigValues";
    using Continuation = std::function<void(const TaskResult& result)>;

    static void SetDefaultsAsync(std::map<std::string, ConfigValue> defaults, Continuation then);
    // The cache age in seconds: 0 asks for fresh values. The last one asked is kept for tests.
    static void FetchAsync(double cacheExpirationSeconds, Continuation then);
    static void ActivateAsync(Continuation then);

    // The active value (else the default) of that type; a value of another type answers the type's zero and logs
    // a warning; an unknown key answers the zero silently.
    static std::int64_t GetLong(const std::string& key);
    static bool GetBool(const std::string& key);
    static std::string GetString(const std::string& key);

    // --- scripting and inspection, for tests ---
    enum class Step { SetDefaults, Fetch, Activate };
    enum class AnswerOn { WorkerThread, CallingThread };
    // How the next calls of a step end (Completed unless a test says otherwise).
    static void ScriptStep(Step step, TaskResult result);
    static void SetAnswerOn(AnswerOn where);
    // Replaces (or adds) what a fetch brings, instead of the settings asset's value.
    static void SetRemoteValue(const std::string& key, ConfigValue value);
    // The cache age of the last fetch, if any.
    static std::optional<double> lastFetchCacheExpiration();
    // How many calls of a step were made.
    static int callCount(Step step);
    // Joins a worker answer still running (the frame start does it too).
    static void JoinPending();

    static void Reset();
};

} // namespace engine
