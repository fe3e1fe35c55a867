#include "engine/services/RemoteConfig.h"

#include "engine/log/Log.h"
#include "engine/services/EnsureInputHook.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

using Values = std::map<std::string, ConfigValue>;

constexpr int kStepCount = 3;

// The stand-in's state. The worker threads store what their step brings under the lock; everything else is the
// main thread's.
struct State {
    std::mutex lock;
    Values defaults;
    std::optional<Values> fetched; // brought by the last completed fetch, not yet activated
    Values active;
    std::optional<Values> assetValues; // the settings asset, once read
    Values remoteOverrides;
    TaskResult scripts[kStepCount];
    int calls[kStepCount] = {};
    RemoteConfig::AnswerOn answerOn = RemoteConfig::AnswerOn::WorkerThread;
    std::optional<double> lastCacheExpiration;
    std::vector<std::thread> workers;

    ~State() {
        // A worker still running when the process ends is waited for: a joinable thread must not be destroyed.
        for (std::thread& worker : workers) {
            if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
                worker.join();
        }
    }
};

State& GetState() {
    static State state;
    return state;
}

int Index(RemoteConfig::Step step) {
    return static_cast<int>(step);
}

const char* TypeName(const ConfigValue& value) {
    switch (value.index()) {
    case 0:
        return "an integer";
    case 1:
        return "a bool";
    default:
        return "a text";
    }
}

// The frame step that joins the workers; found again by its type, so a fresh engine world gets a fresh hook.
struct JoinHook {
    void operator()() const { RemoteConfig::JoinPending(); }
};

bool OnWorker(State& s) {
    std::lock_guard guard(s.lock);
    const auto self = std::this_thread::get_id();
    return std::any_of(s.workers.begin(), s.workers.end(), [self](const std::thread& t) { return t.get_id() == self; });
}

// Ends a step: applies its effect when it completed, then hands the result to the continuation, inside the call
// or on a worker thread joined at the next frame start.
void Answer(TaskResult result, std::function<void(State&)> effect, RemoteConfig::Continuation then) {
    State& s = GetState();
    auto run = [result = std::move(result), effect = std::move(effect), then = std::move(then)] {
        if (result.status == TaskResult::Status::Completed && effect) {
            State& state = GetState();
            std::lock_guard guard(state.lock);
            effect(state);
        }
        // Outside the lock: the continuation may read values or ask for the next step.
        if (then)
            then(result);
    };
    RemoteConfig::AnswerOn where;
    {
        std::lock_guard guard(s.lock);
        where = s.answerOn;
    }
    if (where == RemoteConfig::AnswerOn::CallingThread) {
        run();
        return;
    }
    // A step asked from a worker's continuation rides on the hook that worker's own step put in place; the world
    // belongs to the main thread.
    if (!OnWorker(s))
        EnsureInputHook<JoinHook>();
    std::lock_guard guard(s.lock);
    s.workers.emplace_back(std::move(run));
}

TaskResult Scripted(State& s, RemoteConfig::Step step) {
    ++s.calls[Index(step)];
    return s.scripts[Index(step)];
}

TaskResult Scripted(RemoteConfig::Step step) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    return Scripted(s, step);
}

const char* KindOf(const JsonValue& value) {
    switch (value.GetType()) {
    case JsonValue::Type::Null:
        return "null";
    case JsonValue::Type::Number:
        return "a number that is not a 64-bit integer";
    case JsonValue::Type::Array:
        return "an array";
    case JsonValue::Type::Object:
        return "an object";
    default:
        return "a value of another kind";
    }
}

// Reads the values asset: nullopt (and the reason in `error`) when it is missing or is not a JSON object. What it
// skips is told in `warnings`, for the caller to log once it holds no lock.
std::optional<Values> ReadValuesAsset(std::string& error, std::vector<std::string>& warnings) {
    const std::string name = RemoteConfig::kValuesAsset;
    const std::optional<std::string> text = Resources::LoadText(name + Resources::kSettingsExtension);
    if (!text) {
        error = "the settings asset " + name + " is missing";
        return std::nullopt;
    }
    const JsonResult<JsonValue> parsed = JsonParser::Parse(*text);
    if (!parsed) {
        error = "the settings asset " + name + " cannot be read: " + parsed.Error().Describe();
        return std::nullopt;
    }
    const JsonValue::Object* members = parsed->AsObject();
    if (members == nullptr) {
        error = "the settings asset " + name + " is not a JSON object";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : *members) {
        if (const bool* b = value.AsBool())
            values[key] = *b;
        else if (const std::string* s = value.AsString())
            values[key] = *s;
        else if (const JsonNumber* n = value.AsNumber(); n != nullptr && n->integer)
            values[key] = *n->integer;
        else
            warnings.push_back("RemoteConfig: " + name + " skips \"" + key + "\": " + KindOf(value) +
                               " is not an integer, a bool or a text");
    }
    return values;
}

template <class T> T Get(const std::string& key, const char* wanted, const char* zero) {
    State& s = GetState();
    std::string held;
    {
        std::lock_guard guard(s.lock);
        const ConfigValue* value = nullptr;
        if (auto it = s.active.find(key); it != s.active.end())
            value = &it->second;
        else if (auto d = s.defaults.find(key); d != s.defaults.end())
            value = &d->second;
        if (value == nullptr)
            return T{};
        if (const T* typed = std::get_if<T>(value))
            return *typed;
        held = TypeName(*value);
    }
    Log::Warning("RemoteConfig: \"" + key + "\" holds " + held + ", read as " + wanted + "; answering " + zero);
    return T{};
}

} // namespace

void RemoteConfig::SetDefaultsAsync(std::map<std::string, ConfigValue> defaults, Continuation then) {
    const TaskResult result = Scripted(Step::SetDefaults);
    Answer(
        result, [defaults = std::move(defaults)](State& s) { s.defaults = defaults; }, std::move(then));
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, Continuation then) {
    State& s = GetState();
    TaskResult result;
    Values brought;
    std::vector<std::string> warnings;
    std::string failure; // why the asset cannot be read
    {
        std::lock_guard guard(s.lock);
        result = Scripted(s, Step::Fetch);
        s.lastCacheExpiration = cacheExpirationSeconds;
        if (result.status == TaskResult::Status::Completed) {
            if (!s.assetValues)
                s.assetValues = ReadValuesAsset(failure, warnings);
            if (s.assetValues) {
                brought = *s.assetValues;
                for (const auto& [key, value] : s.remoteOverrides)
                    brought[key] = value;
            } else {
                result = TaskResult{TaskResult::Status::Faulted, failure};
            }
        }
    }
    for (const std::string& warning : warnings)
        Log::Warning(warning);
    if (!failure.empty())
        Log::Error("RemoteConfig: the fetch failed: " + failure);
    Answer(
        std::move(result), [brought = std::move(brought)](State& state) { state.fetched = brought; }, std::move(then));
}

void RemoteConfig::ActivateAsync(Continuation then) {
    const TaskResult result = Scripted(Step::Activate);
    Answer(
        result,
        [](State& s) {
            // Nothing new fetched: the active values stay.
            if (!s.fetched)
                return;
            s.active = std::move(*s.fetched);
            s.fetched.reset();
        },
        std::move(then));
}

std::int64_t RemoteConfig::GetLong(const std::string& key) {
    return Get<std::int64_t>(key, "an integer", "0");
}

bool RemoteConfig::GetBool(const std::string& key) {
    return Get<bool>(key, "a bool", "false");
}

std::string RemoteConfig::GetString(const std::string& key) {
    return Get<std::string>(key, "a text", "\"\"");
}

void RemoteConfig::ScriptStep(Step step, TaskResult result) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.scripts[Index(step)] = std::move(result);
}

void RemoteConfig::SetAnswerOn(AnswerOn where) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.answerOn = where;
}

void RemoteConfig::SetRemoteValue(const std::string& key, ConfigValue value) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.remoteOverrides[key] = std::move(value);
}

std::optional<double> RemoteConfig::lastFetchCacheExpiration() {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    return s.lastCacheExpiration;
}

int RemoteConfig::callCount(Step step) {
    State& s = GetState();
    std::lock_guard guard(s.lock);
    return s.calls[Index(step)];
}

void RemoteConfig::JoinPending() {
    State& s = GetState();
    const auto self = std::this_thread::get_id();
    // A continuation may start the next step's worker while it runs: join until none is left.
    for (;;) {
        std::vector<std::thread> batch;
        {
            std::lock_guard guard(s.lock);
            auto own = std::stable_partition(s.workers.begin(), s.workers.end(),
                                             [self](const std::thread& t) { return t.get_id() == self; });
            std::move(own, s.workers.end(), std::back_inserter(batch));
            s.workers.erase(own, s.workers.end());
        }
        if (batch.empty())
            return;
        for (std::thread& worker : batch)
            worker.join();
    }
}

void RemoteConfig::Reset() {
    JoinPending();
    State& s = GetState();
    std::lock_guard guard(s.lock);
    s.defaults.clear();
    s.fetched.reset();
    s.active.clear();
    s.assetValues.reset();
    s.remoteOverrides.clear();
    for (TaskResult& script : s.scripts)
        script = TaskResult{};
    for (int& calls : s.calls)
        calls = 0;
    s.answerOn = AnswerOn::WorkerThread;
    s.lastCacheExpiration.reset();
}

} // namespace engine
