#include "platform/RemoteConfigControl.h"

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/RemoteConfig.h"
#include "engine/text/TextFormat.h"
#include "foundation/AppConfig.h"

using engine::TaskResult;

// The service's continuations hold this weakly and look the callback up only on the main thread, so a callback
// (and whatever handles it holds) is never copied or destroyed on a worker thread, and an answer that arrives
// after the owner is gone finds nothing and stops.
struct RemoteConfigControl::Pending {
    int nextId = 0;
    std::map<int, Callback> callbacks;
};

RemoteConfigControl::RemoteConfigControl() : pending_(std::make_shared<Pending>()) {}

RemoteConfigControl::~RemoteConfigControl() = default;

int RemoteConfigControl::Keep(Callback callback) {
    const int id = pending_->nextId++;
    pending_->callbacks.emplace(id, std::move(callback));
    return id;
}

void RemoteConfigControl::Init(Callback callback) {
    const int id = Keep(std::move(callback));
    std::map<std::string, engine::ConfigValue> defaults = {
        {GAME_VERSION, std::int64_t{0}},
        {TEST_JSON_KEY, std::string("{}")},
        {BOOL_GAME_LINK, false},
    };
    engine::RemoteConfig::SetDefaultsAsync(std::move(defaults), OnMainThread(pending_, id, &AfterDefaults));
}

void RemoteConfigControl::FetchDataAsync(Callback callback) {
    StartFetch(pending_, Keep(std::move(callback)));
}

std::function<void(const TaskResult&)> RemoteConfigControl::OnMainThread(const PendingPtr& pending, int id,
                                                                         AfterStep next) {
    std::weak_ptr<Pending> weak = pending;
    return [weak, id, next](const TaskResult& result) {
        engine::MainThreadQueue::Post([weak, id, next, result] {
            if (const PendingPtr alive = weak.lock())
                next(alive, id, result);
        });
    };
}

void RemoteConfigControl::StartFetch(const PendingPtr& pending, int id) {
    // A cache age of zero: every start asks the server.
    engine::RemoteConfig::FetchAsync(0.0, OnMainThread(pending, id, &AfterFetch));
}

void RemoteConfigControl::AfterDefaults(const PendingPtr& pending, int id, const TaskResult& result) {
    switch (result.status) {
    case TaskResult::Status::Canceled:
        Finish(pending, id, "远程设置默认值取消");
        return;
    case TaskResult::Status::Faulted:
        Finish(pending, id, engine::TextFormat::Format("远程设置默认值错误: {0}", result.error));
        return;
    case TaskResult::Status::Completed:
        StartFetch(pending, id);
        return;
    case TaskResult::Status::Other:
        break;
    }
    Finish(pending, id, "远程设置默认值未知问题");
}

void RemoteConfigControl::AfterFetch(const PendingPtr& pending, int id, const TaskResult& result) {
    if (result.status == TaskResult::Status::Completed) {
        engine::RemoteConfig::ActivateAsync(OnMainThread(pending, id, &AfterActivate));
        return;
    }
    AfterActivate(pending, id, result);
}

// Success is reported only once the activation has finished, so whoever reads the values on the success report
// gets the fetched ones. A fetch that did not complete, or an activation that did not, reports in the fetch's
// words.
void RemoteConfigControl::AfterActivate(const PendingPtr& pending, int id, const TaskResult& result) {
    switch (result.status) {
    case TaskResult::Status::Completed:
        Finish(pending, id, "");
        return;
    case TaskResult::Status::Canceled:
        Finish(pending, id, "远程遍历数据取消");
        return;
    case TaskResult::Status::Faulted:
        Finish(pending, id, engine::TextFormat::Format("远程遍历数据错误: {0}", result.error));
        return;
    case TaskResult::Status::Other:
        break;
    }
    AppConfig::LogNor("远程遍历数据未知错误");
    pending->callbacks.erase(id);
}

void RemoteConfigControl::Finish(const PendingPtr& pending, int id, const std::string& text) {
    const auto found = pending->callbacks.find(id);
    if (found == pending->callbacks.end())
        return;
    const Callback callback = std::move(found->second);
    pending->callbacks.erase(found);
    if (callback)
        callback(text);
}

int RemoteConfigControl::GetGameVersion() const {
    // The low 32 bits, read as a signed int (two's complement, well defined since C++20).
    return static_cast<int>(static_cast<std::uint32_t>(engine::RemoteConfig::GetLong(GAME_VERSION)));
}

bool RemoteConfigControl::GetBoolGameVideoLink() const {
    return engine::RemoteConfig::GetBool(BOOL_GAME_LINK);
}

std::string RemoteConfigControl::GetTestJsonValue() const {
    return engine::RemoteConfig::GetString(TEST_JSON_KEY);
}
