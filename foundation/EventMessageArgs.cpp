/*
 * Stores the named values of an event in a vector of pairs and searches it from the front. That
 * keeps the order of insertion, which ToString shows, and suits payloads with few entries.
 */
#include "foundation/EventMessageArgs.h"

#include "engine/log/Log.h"

void EventMessageArgs::AddOrReplace(const std::string& key, engine::Variant value) {
    for (auto& entry : messages_) {
        if (entry.first == key) {
            // The entry keeps its position: adding a, b and then a again still lists a first, with
            // the new value.
            entry.second = std::move(value);
            return;
        }
    }
    messages_.emplace_back(key, std::move(value));
}

engine::Variant EventMessageArgs::Get(std::string_view key) const {
    const engine::Variant* value = Find(key);
    return value != nullptr ? *value : engine::Variant{};
}

void EventMessageArgs::Remove(std::string_view key) {
    for (auto it = messages_.begin(); it != messages_.end(); ++it) {
        if (it->first == key) {
            messages_.erase(it);
            return;
        }
    }
}

std::string EventMessageArgs::ToString() const {
    std::string text;
    for (const auto& [key, value] : messages_) {
        if (!text.empty()) {
            text += ",";
        }
        text += "[" + key + ", " + value.ToString() + "]";
    }
    return text;
}

// The pointer leads into the vector, so it holds only until entries are next added or removed.
// Null means that the key is missing, which differs from a stored none value.
const engine::Variant* EventMessageArgs::Find(std::string_view key) const {
    for (const auto& entry : messages_) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

void EventMessageArgs::ReportCastFailure(std::string_view key, const engine::Variant& value) {
    engine::Log::Exception("InvalidCastException: the value under \"" + std::string(key) + "\" is " + value.TypeName() +
                           " and cannot be read as the requested type");
}
