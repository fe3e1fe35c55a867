#pragma once
// The saved-records JSON reader: reads the first value of a text into a record (a type that lists its
// JsonFields()), any kind of TypeCoercionUtility, or untyped into an engine::JsonValue. Text after the first
// complete value is not examined; a text without a value reads as null.
//
// It is tolerant of hand-written text: comments ("/* */" and "//" to the line end), single-quoted strings,
// unquoted member names (running up to white space or a structural character; one that starts like a number or a
// literal is not a name), trailing commas, NaN, Infinity, -Infinity, undefined (null) and a "+" before a number.
// Invalid UTF-8 and lone surrogate escapes read as U+FFFD. Nesting deeper than 25 lists and objects is refused.
//
// Objects: a fresh object is made and each member of the text whose name equals a member's JSON name (case
// counts; ignored members excepted) is read as that member's type; unknown members are read and dropped; members
// the text does not name keep their constructor values. A member marked FileLink() holds the name of another text,
// read through JsonFileSystem::Read with the same settings; only a plain file name is followed.
//
// Errors are thrown: JsonDeserializationException for text that cannot be read ("Illegal JSON sequence.",
// "Unterminated JSON string.", ...), with the byte offset of the fault in the text, or -1 in a linked text's own
// failures; JsonTypeCoercionException for a value that does not convert ("Error converting {0} to {1}", see
// TypeCoercionUtility). A failed read hands back nothing partly filled.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/JsonDeserializationException.h"
#include "data/JsonField.h"
#include "data/JsonReaderSettings.h"
#include "data/TypeCoercionUtility.h"
#include "engine/storage/JsonValue.h"

class JsonReader {
public:
    static constexpr int kMaxDepth = 25;

    explicit JsonReader(std::string_view text);
    JsonReader(std::string_view text, JsonReaderSettings settings);

    // Set by the record store for its loads; reading does not depend on it.
    bool BypassContextLoad = false;

    const JsonReaderSettings& Settings() const { return settings_; }
    std::string_view Source() const { return source_; }
    std::size_t SourceLength() const { return source_.size(); }
    // Just after the value last read.
    std::size_t Index() const { return index_; }

    template <typename T> T Deserialize() { return Deserialize<T>(std::size_t{0}); }
    template <typename T> T Deserialize(std::size_t start) {
        engine::JsonValue value = ParseFrom(start);
        if constexpr (std::is_same_v<T, engine::JsonValue>) {
            return value;
        } else {
            T result{};
            ReadValue(value, result);
            return result;
        }
    }
    template <typename T> static T Deserialize(std::string_view text) { return JsonReader(text).Deserialize<T>(); }
    // Untyped: objects as maps from name to value (in text order), lists, strings, numbers, bools and null.
    engine::JsonValue Deserialize();

private:
    engine::JsonValue ParseFrom(std::size_t start);

    template <typename T> void ReadValue(const engine::JsonValue& value, T& out) {
        const TypeCoercionUtility& coercion = settings_.Coercion;
        if constexpr (std::is_same_v<T, engine::JsonValue>) {
            out = value;
        } else if constexpr (JsonOptional<T>) {
            if (value.IsNull()) {
                out.reset();
            } else {
                out.emplace();
                ReadValue(value, *out);
            }
        } else if constexpr (JsonPointer<T>) {
            if (value.IsNull()) {
                out.reset();
            } else {
                auto made = std::make_unique<typename JsonPointerTraits<T>::Element>();
                ReadValue(value, *made);
                out = std::move(made);
            }
        } else if constexpr (std::is_same_v<T, bool>) {
            out = coercion.ToBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            out = coercion.template ToEnum<T>(value);
        } else if constexpr (JsonInteger<T>) {
            out = coercion.template ToInteger<T>(value);
        } else if constexpr (std::is_same_v<T, float>) {
            out = coercion.ToFloat(value);
        } else if constexpr (std::is_same_v<T, double>) {
            out = coercion.ToDouble(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = coercion.ToString(value);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            out = coercion.ToDateTime(value);
        } else if constexpr (JsonVector<T>) {
            ReadArray(value, out);
        } else if constexpr (JsonMap<T>) {
            ReadMap(value, out);
        } else if constexpr (JsonObjectType<T>) {
            ReadObject(value, out);
        } else {
            static_assert(JsonObjectType<T>, "this type has no JSON form: list its members with JsonFields()");
        }
    }

    template <typename T> void ReadArray(const engine::JsonValue& value, T& out) {
        using Element = typename JsonVectorTraits<T>::Element;
        if (value.IsNull()) {
            out.clear();
            return;
        }
        const auto* items = value.AsArray();
        if (!items)
            TypeCoercionUtility::FailValue(value, TypeCoercionUtility::TypeName<T>());
        T filled;
        filled.reserve(items->size());
        for (const engine::JsonValue& item : *items) {
            Element element{};
            ReadValue(item, element);
            filled.push_back(std::move(element));
        }
        out = std::move(filled);
    }

    template <typename T> void ReadMap(const engine::JsonValue& value, T& out) {
        using Element = typename JsonMapTraits<T>::Element;
        if (value.IsNull()) {
            out.clear();
            return;
        }
        const auto* members = value.AsObject();
        if (!members)
            TypeCoercionUtility::FailValue(value, TypeCoercionUtility::TypeName<T>());
        T filled;
        for (const auto& [name, item] : *members) {
            Element element{};
            ReadValue(item, element);
            filled.insert_or_assign(name, std::move(element)); // a repeated name: the last one wins
        }
        out = std::move(filled);
    }

    template <typename T> void ReadObject(const engine::JsonValue& value, T& out) {
        if (!value.IsNull() && !value.IsObject())
            TypeCoercionUtility::FailValue(value, TypeCoercionUtility::TypeName<T>());
        if constexpr (std::is_move_assignable_v<T>) {
            // A fresh object with its constructor's values, as the text's members are laid over it.
            T fresh{};
            if (value.IsObject())
                FillObject(*value.AsObject(), fresh);
            out = std::move(fresh);
        } else if (value.IsObject()) {
            // Holders cannot move: they are made fresh in place (behind a unique_ptr) and filled there.
            FillObject(*value.AsObject(), out);
        }
    }

    template <typename T> void FillObject(const engine::JsonValue::Object& members, T& object) {
        for (const auto& member : members) {
            const std::string& name = member.first; // plain names: lambdas cannot capture structured bindings
            const engine::JsonValue& item = member.second;
            std::apply(
                [&](const auto&... fields) {
                    bool found = false;
                    ((!found && !fields.ignore && fields.JsonName() == name
                          ? (found = true, ReadField(object, fields, item), 0)
                          : 0),
                     ...);
                },
                T::JsonFields());
        }
    }

    template <typename T, typename Field> void ReadField(T& object, const Field& field, const engine::JsonValue& item) {
        auto& member = object.*(field.member);
        if (field.fileLink.empty() || item.IsNull())
            return ReadValue(item, member);
        const std::string link = settings_.Coercion.ToString(item);
        const engine::JsonValue linked = ParseLinked(link);
        JsonReader reader(std::string_view(), settings_);
        reader.BypassContextLoad = BypassContextLoad;
        reader.linkDepth_ = linkDepth_ + 1;
        reader.ReadValue(linked, member);
    }

    // The value of a linked text; its own links are followed by the reader that reads it.
    engine::JsonValue ParseLinked(const std::string& link) const;

    std::string_view source_;
    JsonReaderSettings settings_;
    std::size_t index_ = 0;
    int linkDepth_ = 0; // links followed to reach this text
};
