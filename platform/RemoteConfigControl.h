#pragma once
// The game's client of the remote-configuration service: registers the in-app defaults of the three remote keys,
// fetches fresh values (never a cached copy), activates them and reads them by key. The values themselves live in
// the service; the facade FirebaseControl owns the one instance and answers them only after a successful start.
//
// The service answers each step on a worker thread; every answer is handed to the main thread before the next
// step or the callback runs. An answer that arrives after this object is gone is dropped.
#include <functional>
#include <memory>
#include <string>

namespace engine {
struct TaskResult;
}

class RemoteConfigControl {
public:
    using Callback = std::function<void(const std::string&)>;

    static constexpr const char* GAME_VERSION = "game_version";
    static constexpr const char* TEST_JSON_KEY = "test_json_key";
    static constexpr const char* BOOL_GAME_LINK = "bool_game_link";

    RemoteConfigControl();
    ~RemoteConfigControl();
    RemoteConfigControl(const RemoteConfigControl&) = delete;
    RemoteConfigControl& operator=(const RemoteConfigControl&) = delete;

    // Registers the defaults, then fetches and activates. The callback (skipped when empty) gets "" once the
    // activated values answer, or the failure's text; an outcome the service cannot name gets an info line and no
    // callback.
    void Init(Callback callback);
    // The fetch-and-activate step alone, with a cache age of zero.
    void FetchDataAsync(Callback callback);

    // "game_version" narrowed to its low 32 bits.
    int GetGameVersion() const;
    bool GetBoolGameVideoLink() const;
    std::string GetTestJsonValue() const;

private:
    // The callbacks of the starts in flight, reached from the main thread only (see the .cpp).
    struct Pending;
    using PendingPtr = std::shared_ptr<Pending>;
    // What runs on the main thread when a step's answer arrives.
    using AfterStep = void (*)(const PendingPtr& pending, int id, const engine::TaskResult& result);

    static std::function<void(const engine::TaskResult&)> OnMainThread(const PendingPtr& pending, int id,
                                                                       AfterStep next);
    static void StartFetch(const PendingPtr& pending, int id);
    static void AfterDefaults(const PendingPtr& pending, int id, const engine::TaskResult& result);
    static void AfterFetch(const PendingPtr& pending, int id, const engine::TaskResult& result);
    static void AfterActivate(const PendingPtr& pending, int id, const engine::TaskResult& result);
    // Hands the text to the request's callback (if any) and forgets the request.
    static void Finish(const PendingPtr& pending, int id, const std::string& text);

    int Keep(Callback callback);

    PendingPtr pending_;
};
