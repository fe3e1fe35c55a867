#pragma once
// The saved-records JSON writer: turns records (types that list their JsonFields()) and the value kinds of
// TypeCoercionUtility into JSON text, members in declaration order.
//
// The text: a member whose value is none (nullopt, a null pointer, a null JsonValue) or an empty string is left
// out; every other value is written, false, 0 and [] included. Strings escape '"', '\', the control characters,
// '<' and everything from U+007F up as \u with upper-case hex (above U+FFFF as a surrogate pair). Integers are
// written as digits, except a 64-bit one that a double cannot hold exactly (2^53 + 1), which is written as a string
// of its digits. Floats and doubles take their shortest round-trip form; not-a-number and the infinities are null.
// Dates of local and universal kind are written in universal time as "yyyy-MM-ddTHH:mm:ssZ"; unspecified ones
// without the "Z". Enumerations with JsonEnumNames are written by name, others as numbers.
//
// Pretty printing (on by default): a line break and one tab per level before every member and list item, the
// closing bracket of a non-empty list, object or map on its own line, one space after ':'; a member whose value is
// a list, object or map puts that value on the next line one level deeper than the name.
//
// Besides the text the writer keeps PathStack, where in the tree it stands: the member names and list indexes
// from the top value down. A member marked ArrayKey() replaces the top of the path with its value's text (an
// element index becomes the element's key); a context holder's `key` field is set to the path joined by ".", so
// holders are written through a non-const reference. A member marked FileLink() is written as its own text to
// JsonFileSystem::Write under the expanded link name, and the link name stands in its place.
//
// Errors are thrown: JsonSerializationException for nesting beyond maxDepth ("The maxiumum depth of {0} was
// exceeded. Check for cycles in object graph."), a holder without a key field or a link that cannot be written;
// std::invalid_argument for a link placeholder that names no field.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/JsonField.h"
#include "data/JsonFileLinkAttribute.h"
#include "data/JsonSerializationException.h"
#include "data/JsonWriterSettings.h"
#include "data/TypeCoercionUtility.h"
#include "engine/storage/JsonValue.h"
#include "engine/text/DateTime.h"

class JsonWriter {
public:
    explicit JsonWriter(std::string& output);
    JsonWriter(std::string& output, JsonWriterSettings settings);
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Where the writer stands; the bottom is the front. A write leaves it as it found it.
    std::vector<std::string> PathStack;
    // Set by the record store for its saves; the text does not depend on it.
    bool WriteContext = false;

    const JsonWriterSettings& Settings() const { return settings_; }

    // Writes one value at the top level. A tree with context holders is written through the non-const form, which
    // fills their keys.
    template <typename T> void Write(const T& value) { WriteValue(value, false); }
    template <typename T> void Write(T& value) { WriteValue(value, false); }

    // The value written with the default settings (pretty printing on).
    template <typename T> static std::string Serialize(const T& value) {
        std::string text;
        JsonWriter writer(text);
        writer.Write(value);
        return text;
    }
    template <typename T> static std::string Serialize(T& value) {
        std::string text;
        JsonWriter writer(text);
        writer.Write(value);
        return text;
    }

private:
    // Pushes a path element for the life of one member or item.
    class PathScope {
    public:
        PathScope(std::vector<std::string>& path, std::string element) : path_(path) {
            path_.push_back(std::move(element));
        }
        ~PathScope() { path_.pop_back(); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        std::vector<std::string>& path_;
    };
    // One level of depth for the life of a container, checked against maxDepth.
    class DepthScope {
    public:
        explicit DepthScope(JsonWriter& writer) : writer_(writer) { writer_.Enter(); }
        ~DepthScope() { --writer_.depth_; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        JsonWriter& writer_;
    };

    template <typename T> void WriteValue(T& value, bool member) {
        if (member && settings_.prettyPrint)
            out_.push_back(' ');
        WriteBody(value, member);
    }

    template <typename T> void WriteBody(T& value, bool member) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, engine::JsonValue>) {
            WriteUntyped(value, member);
        } else if constexpr (JsonOptional<U> || JsonPointer<U>) {
            if (value)
                WriteBody(*value, member);
            else
                WriteNull();
        } else if constexpr (std::is_same_v<U, bool>) {
            WriteBool(value);
        } else if constexpr (std::is_enum_v<U>) {
            WriteEnum(value);
        } else if constexpr (JsonInteger<U>) {
            if constexpr (std::is_signed_v<U>)
                WriteSigned(static_cast<std::int64_t>(value));
            else
                WriteUnsigned(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<U, float>) {
            WriteFloat(value);
        } else if constexpr (std::is_same_v<U, double>) {
            WriteDouble(value);
        } else if constexpr (std::is_same_v<U, engine::DateTime>) {
            WriteDate(value);
        } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
            WriteString(std::string_view(value));
        } else if constexpr (JsonVector<U> || JsonMap<U> || JsonObjectType<U>) {
            if (member) {
                DepthScope depth(*this);
                WriteLine();
                WriteContainer(value);
            } else {
                WriteContainer(value);
            }
        } else {
            static_assert(JsonObjectType<U>, "this type has no JSON form: list its members with JsonFields()");
        }
    }

    template <typename T> void WriteContainer(T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (JsonVector<U>)
            WriteArray(value);
        else if constexpr (JsonMap<U>)
            WriteDictionary(value);
        else
            WriteObject(value);
    }

    template <typename T> void WriteArray(T& items) {
        out_.push_back('[');
        std::size_t index = 0;
        {
            DepthScope depth(*this);
            for (auto&& item : items) {
                if (index > 0)
                    out_.push_back(',');
                WriteLine();
                PathScope path(PathStack, std::to_string(index));
                if constexpr (std::is_same_v<typename std::remove_cv_t<T>::value_type, bool>) {
                    const bool flag = item; // std::vector<bool> hands out proxies
                    WriteValue(flag, false);
                } else {
                    WriteValue(item, false);
                }
                ++index;
            }
        }
        if (index > 0)
            WriteLine();
        out_.push_back(']');
    }

    template <typename T> void WriteDictionary(T& entries) {
        out_.push_back('{');
        bool any = false;
        {
            DepthScope depth(*this);
            for (auto&& [name, value] : entries) {
                if (any)
                    out_.push_back(',');
                any = true;
                WriteMemberName(name);
                WriteValue(value, true);
            }
        }
        if (any)
            WriteLine();
        out_.push_back('}');
    }

    template <typename T> void WriteObject(T& object) {
        using U = std::remove_cv_t<T>;
        std::apply([&](const auto&... fields) { (UpdatePathStackWithKeyField(object, fields), ...); }, U::JsonFields());
        if constexpr (JsonContextHolderType<U>) {
            static_assert(!std::is_const_v<T>, "a context holder is written through a non-const reference: the "
                                               "writer fills its key");
            if constexpr (requires { object.key = std::string(); })
                object.key = JoinedPath();
            else
                throw JsonSerializationException("JsonContextHolder class should have a \"key\" Field! on Type(" +
                                                 std::string(TypeCoercionUtility::TypeName<U>()) + ")");
        }
        out_.push_back('{');
        bool any = false;
        {
            DepthScope depth(*this);
            std::apply([&](const auto&... fields) { (WriteField(object, fields, any), ...); }, U::JsonFields());
        }
        if (any)
            WriteLine();
        out_.push_back('}');
    }

    template <typename T, typename Field> void UpdatePathStackWithKeyField(T& object, const Field& field) {
        if (field.arrayKey && !PathStack.empty())
            PathStack.back() = JsonFileLinkAttribute::FieldText(object.*(field.member));
    }

    template <typename T, typename Field> void WriteField(T& object, const Field& field, bool& any) {
        if (field.ignore)
            return;
        auto& value = object.*(field.member);
        if (IsNone(value))
            return;
        if (any)
            out_.push_back(',');
        any = true;
        const std::string_view name = field.JsonName();
        WriteMemberName(name);
        PathScope path(PathStack, std::string(name));
        if (const auto link = JsonFileLinkAttribute::GetJsonLinkName(field, object)) {
            WriteLinked(value, *link);
            WriteValue(*link, true);
        } else {
            WriteValue(value, true);
        }
    }

    // Writes the value as its own text under the link name, with these settings and this path.
    template <typename T> void WriteLinked(T& value, const std::string& link) {
        CheckLink(link);
        std::string text;
        JsonWriter linked(text, settings_);
        linked.WriteContext = WriteContext;
        linked.PathStack = std::move(PathStack);
        try {
            linked.Write(value);
        } catch (...) {
            PathStack = std::move(linked.PathStack);
            throw;
        }
        PathStack = std::move(linked.PathStack);
        SaveLinked(link, text);
    }

    template <typename T> static bool IsNone(const T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (JsonOptional<U> || JsonPointer<U>)
            return !value;
        else if constexpr (std::is_same_v<U, std::string>)
            return value.empty();
        else if constexpr (std::is_same_v<U, engine::JsonValue>)
            return value.IsNull();
        else
            return false;
    }

    template <typename E> void WriteEnum(E value) {
        if constexpr (JsonNamedEnum<E>) {
            if (auto name = TypeCoercionUtility::EnumName(value))
                return WriteString(*name);
            // A value without a name is written as the text of its number.
            return WriteString(JsonFileLinkAttribute::FieldText(static_cast<std::underlying_type_t<E>>(value)));
        } else {
            using Under = std::underlying_type_t<E>;
            if constexpr (std::is_signed_v<Under>)
                WriteSigned(static_cast<std::int64_t>(value));
            else
                WriteUnsigned(static_cast<std::uint64_t>(value));
        }
    }

    void Enter();
    void WriteLine();
    void WriteMemberName(std::string_view name);
    void WriteUntyped(const engine::JsonValue& value, bool member);
    void WriteNull();
    void WriteBool(bool value);
    void WriteSigned(std::int64_t value);
    void WriteUnsigned(std::uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteString(std::string_view value);
    void WriteDate(const engine::DateTime& value);
    std::string JoinedPath() const;
    static void CheckLink(const std::string& link);
    static void SaveLinked(const std::string& link, const std::string& text);

    std::string& out_;
    JsonWriterSettings settings_;
    int depth_ = 0;
};
