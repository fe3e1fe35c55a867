#pragma once
// The payload of an event: named values, keys case-sensitive. The bus empties it after each dispatch, so a
// listener reads what it needs during the call (or keeps a Clone).
#include "engine/core/Variant.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class EventMessageArgs {
public:
    EventMessageArgs() = default;

    void AddOrReplace(const std::string& key, engine::Variant value);
    // The value, or none when the key is missing.
    engine::Variant Get(std::string_view key) const;
    engine::Variant operator[](std::string_view key) const { return Get(key); }

    // Typed read: the default of T (false, 0, enum value 0, null, an empty record) when the key is missing,
    // silently; the default with an exception line in the engine log when the value has another type.
    // T is bool, a number, std::string, an enum, a pointer to a scene object or component (a none value reads
    // as null), or a record stored with engine::Variant::Record.
    template <class T> T Get(std::string_view key) const {
        const engine::Variant* value = Find(key);
        if (value == nullptr) {
            return T{};
        }
        if constexpr (std::is_pointer_v<T>) {
            using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
            if (value->IsNone()) {
                return nullptr;
            }
            if (Target* object = value->GetObject<Target>()) {
                return object;
            }
            if (value->IsObject() && value->GetObject<engine::Object>() == nullptr) {
                return nullptr; // a destroyed object reads as null
            }
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>) {
            if (value->Is<T>()) {
                return value->Get<T>();
            }
        } else {
            if (const T* record = value->GetRecord<T>()) {
                return *record;
            }
        }
        ReportCastFailure(key, *value);
        return T{};
    }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Remove(std::string_view key);
    // Removes every entry.
    void Dispose() { messages_.clear(); }
    // An independent copy of the entries (object values still name the same objects).
    EventMessageArgs Clone() const { return *this; }
    // "[key, value]" for each entry, joined with ","; a none value gives empty text.
    std::string ToString() const;

    int Count() const { return static_cast<int>(messages_.size()); }

private:
    const engine::Variant* Find(std::string_view key) const;
    static void ReportCastFailure(std::string_view key, const engine::Variant& value);

    // In insertion order.
    std::vector<std::pair<std::string, engine::Variant>> messages_;
};
