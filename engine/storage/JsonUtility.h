#pragma once
// The engine's JSON utility for plain records: compact text, members in declaration order, nested records and
// lists (std::vector), exact member names, missing members kept at their defaults, unknown members skipped.
//
// A record declares its members once:
//     struct WalletItem {
//         std::string id;
//         int count = 0;
//         static constexpr auto Fields() {
//             return std::make_tuple(engine::JsonMember("id", &WalletItem::id),
//                                    engine::JsonMember("count", &WalletItem::count));
//         }
//     };
// Member types: bool, integers, enums (written as their number), float, double, std::string, std::vector of any
// of these, and records. Strings use JsonText::EscapeCompact; floats and doubles their shortest round-trip text
// (not-a-number and the infinities are written as null). Reading takes strict JSON; a member whose value has the
// wrong kind (or an integer out of range, or a fraction for an integer) keeps its default; a list element of the
// wrong kind reads as a default element. A top-level text that is not an object is an error.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonError.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/JsonValue.h"

namespace engine {

template <typename C, typename M> struct JsonField {
    std::string_view name;
    M C::*member;
};

template <typename C, typename M> constexpr JsonField<C, M> JsonMember(std::string_view name, M C::*member) {
    return {name, member};
}

template <typename T>
concept JsonRecord = requires {
    T::Fields();
};

class JsonUtility {
public:
    template <JsonRecord T> static std::string ToJson(const T& record) {
        std::string out;
        Write(out, record);
        return out;
    }

    template <JsonRecord T> static JsonResult<T> FromJson(std::string_view text) {
        T record{};
        JsonError error;
        if (!FromJsonOverwrite(text, record, &error))
            return error;
        return record;
    }

    // Reads the text's members into an existing record; members the text does not name are left as they are.
    // False (with *error filled when given) when the text is not a JSON object; the record is then untouched.
    template <JsonRecord T>
    static bool FromJsonOverwrite(std::string_view text, T& record, JsonError* error = nullptr) {
        auto parsed = JsonParser::Parse(text);
        if (!parsed) {
            if (error)
                *error = parsed.Error();
            return false;
        }
        if (!parsed->IsObject()) {
            if (error)
                *error = NotAnObject();
            return false;
        }
        Read(*parsed, record);
        return true;
    }

    // Value-level forms, for records, lists and scalars.
    template <typename T> static void Write(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Write(out, static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8)
                out += std::to_string(value);
            else
                out += JsonText::FormatInt(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            const std::string text = JsonText::FormatFloat(value);
            out += text.empty() ? "null" : text;
        } else if constexpr (std::is_same_v<T, double>) {
            const std::string text = JsonText::FormatDouble(value);
            out += text.empty() ? "null" : text;
        } else if constexpr (std::is_same_v<T, std::string>) {
            JsonText::WriteString(out, value);
        } else if constexpr (IsVector<T>::value) {
            out.push_back('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first)
                    out.push_back(',');
                first = false;
                Write(out, static_cast<const typename T::value_type&>(item));
            }
            out.push_back(']');
        } else {
            static_assert(JsonRecord<T>, "JsonUtility: unsupported member type");
            out.push_back('{');
            bool first = true;
            std::apply(
                [&](const auto&... field) { ((WriteMember(out, first, field.name, value.*(field.member))), ...); },
                T::Fields());
            out.push_back('}');
        }
    }

    // Reads a value into target; false (target untouched) when the value has the wrong kind.
    template <typename T> static bool Read(const JsonValue& value, T& target) {
        if constexpr (std::is_same_v<T, bool>) {
            const bool* b = value.AsBool();
            if (!b)
                return false;
            target = *b;
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            if (!Read(value, raw))
                return false;
            target = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInteger(value, target);
        } else if constexpr (std::is_floating_point_v<T>) {
            const JsonNumber* n = value.AsNumber();
            if (!n)
                return false;
            target = static_cast<T>(n->value);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            const std::string* s = value.AsString();
            if (!s)
                return false;
            target = *s;
            return true;
        } else if constexpr (IsVector<T>::value) {
            const JsonValue::Array* array = value.AsArray();
            if (!array)
                return false;
            T items;
            items.reserve(array->size());
            for (const JsonValue& element : *array) {
                typename T::value_type item{};
                Read(element, item);
                items.push_back(std::move(item));
            }
            target = std::move(items);
            return true;
        } else {
            static_assert(JsonRecord<T>, "JsonUtility: unsupported member type");
            if (!value.IsObject())
                return false;
            std::apply([&](const auto&... field) { ((ReadMember(value, field.name, target.*(field.member))), ...); },
                       T::Fields());
            return true;
        }
    }

private:
    template <typename T> struct IsVector : std::false_type {};
    template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};

    static JsonError NotAnObject();

    template <typename M>
    static void WriteMember(std::string& out, bool& first, std::string_view name, const M& value) {
        if (!first)
            out.push_back(',');
        first = false;
        JsonText::WriteString(out, name);
        out.push_back(':');
        Write(out, value);
    }

    template <typename M> static void ReadMember(const JsonValue& object, std::string_view name, M& target) {
        if (const JsonValue* v = object.Find(name))
            Read(*v, target);
    }

    template <typename T> static bool ReadInteger(const JsonValue& value, T& target) {
        const JsonNumber* n = value.AsNumber();
        if (!n)
            return false;
        if (n->integer) {
            const std::int64_t v = *n->integer;
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max())
                    return false;
            } else {
                if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            target = static_cast<T>(v);
            return true;
        }
        // 3.0 or 1e2: an integral value within range reads; a fraction does not.
        const double d = n->value;
        if (!std::isfinite(d) || std::trunc(d) != d)
            return false;
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
            return false;
        target = static_cast<T>(d);
        return true;
    }
};

} // namespace engine
