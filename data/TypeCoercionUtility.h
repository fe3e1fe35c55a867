#pragma once
// The conversions of the saved-records JSON reader: a value read from the text into the type of the member that
// receives it, and the names of the value kinds the writer and the reader know, as their messages quote them.
//
// Kinds: bool; 8- to 64-bit integers; float and double; std::string; engine::DateTime; enumerations (by name when
// they declare JsonEnumNames, else by number); std::vector<T>; std::optional<T> and std::unique_ptr<T> (null for
// none); std::map<std::string, V>; objects that list their JsonFields(); and engine::JsonValue, which takes
// anything as it was read.
//
// Numbers convert between the numeric types when the value fits exactly: 3.0 and 3e0 give the integer 3, while
// 3.5, 300 for an 8-bit member or a negative number for an unsigned one are "Error converting {0} to {1}". Text
// converts to numbers (its number text), to bool ("true" or "false", any case), to dates (see
// engine::DateTime::TryParse: a trailing "Z" reads as universal time) and to enumerations (a name, names joined by
// ", " for flags, or a number). Null gives the zero value of a scalar (refused with "{0} does not accept null as a
// value" when allowNullValueTypes is off), an empty string, list or map, a fresh object, or none.
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/JsonField.h"
#include "data/JsonTypeCoercionException.h"
#include "engine/storage/JsonValue.h"
#include "engine/text/DateTime.h"

template <typename T> struct JsonVectorTraits : std::false_type {};
template <typename U, typename A> struct JsonVectorTraits<std::vector<U, A>> : std::true_type { using Element = U; };
template <typename T> struct JsonOptionalTraits : std::false_type {};
template <typename U> struct JsonOptionalTraits<std::optional<U>> : std::true_type { using Element = U; };
template <typename T> struct JsonPointerTraits : std::false_type {};
template <typename U> struct JsonPointerTraits<std::unique_ptr<U>> : std::true_type { using Element = U; };
template <typename T> struct JsonMapTraits : std::false_type {};
template <typename V, typename C, typename A> struct JsonMapTraits<std::map<std::string, V, C, A>> : std::true_type {
    using Element = V;
};

template <typename T>
concept JsonVector = JsonVectorTraits<std::remove_cv_t<T>>::value;
template <typename T>
concept JsonOptional = JsonOptionalTraits<std::remove_cv_t<T>>::value;
template <typename T>
concept JsonPointer = JsonPointerTraits<std::remove_cv_t<T>>::value;
template <typename T>
concept JsonMap = JsonMapTraits<std::remove_cv_t<T>>::value;
template <typename T>
concept JsonInteger =
    std::is_integral_v<T> && !std::is_same_v<std::remove_cv_t<T>, bool> && !std::is_same_v<std::remove_cv_t<T>, char> &&
    !std::is_same_v<std::remove_cv_t<T>, char8_t> && !std::is_same_v<std::remove_cv_t<T>, char16_t> &&
    !std::is_same_v<std::remove_cv_t<T>, char32_t> && !std::is_same_v<std::remove_cv_t<T>, wchar_t>;

class TypeCoercionUtility {
public:
    // Whether null may go into a scalar member (it then takes the zero value).
    bool allowNullValueTypes = true;

    // The name of a type in messages: "bool", "int32", "uint64", "double", "string", "date", "list", "map", an
    // object's or enumeration's declared type name, or "object" and "enum" when they declare none.
    template <typename T> static constexpr std::string_view TypeName() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, bool>)
            return "bool";
        else if constexpr (JsonInteger<U>)
            return IntegerName(sizeof(U), std::is_signed_v<U>);
        else if constexpr (std::is_same_v<U, float>)
            return "float";
        else if constexpr (std::is_same_v<U, double>)
            return "double";
        else if constexpr (std::is_same_v<U, std::string>)
            return "string";
        else if constexpr (std::is_same_v<U, engine::DateTime>)
            return "date";
        else if constexpr (std::is_same_v<U, engine::JsonValue>)
            return "value";
        else if constexpr (std::is_enum_v<U>) {
            if constexpr (requires { JsonEnumNames<U>::kTypeName; })
                return JsonEnumNames<U>::kTypeName;
            else
                return "enum";
        } else if constexpr (JsonOptional<U>)
            return TypeName<typename JsonOptionalTraits<U>::Element>();
        else if constexpr (JsonPointer<U>)
            return TypeName<typename JsonPointerTraits<U>::Element>();
        else if constexpr (JsonVector<U>)
            return "list";
        else if constexpr (JsonMap<U>)
            return "map";
        else
            return JsonTypeName<U>();
    }

    // The kind of a read value in messages: "null", "bool", "int32" or "int64" (an integer that fits), "double",
    // "string", "array", "object".
    static std::string_view KindName(const engine::JsonValue& value);

    [[noreturn]] static void Fail(std::string_view from, std::string_view to);
    [[noreturn]] static void FailValue(const engine::JsonValue& value, std::string_view to) {
        Fail(KindName(value), to);
    }

    bool ToBool(const engine::JsonValue& value) const;
    double ToDouble(const engine::JsonValue& value, std::string_view to = "double") const;
    float ToFloat(const engine::JsonValue& value) const { return static_cast<float>(ToDouble(value, "float")); }
    std::string ToString(const engine::JsonValue& value) const;
    engine::DateTime ToDateTime(const engine::JsonValue& value) const;

    template <JsonInteger T> T ToInteger(const engine::JsonValue& value) const {
        if constexpr (std::is_signed_v<T>)
            return static_cast<T>(
                ToSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), TypeName<T>()));
        else
            return static_cast<T>(ToUnsigned(value, std::numeric_limits<T>::max(), TypeName<T>()));
    }

    template <typename E>
    requires std::is_enum_v<E> E ToEnum(const engine::JsonValue& value)
    const {
        using Under = std::underlying_type_t<E>;
        if constexpr (JsonNamedEnum<E>) {
            if (const std::string* text = value.AsString()) {
                if (auto named = EnumFromNames<E>(*text))
                    return *named;
            }
        }
        if (value.IsNull()) {
            NullValue(TypeName<E>());
            return E{};
        }
        if (!value.IsNumber() && !value.IsString())
            FailValue(value, TypeName<E>());
        if constexpr (std::is_signed_v<Under>)
            return static_cast<E>(
                ToSigned(value, std::numeric_limits<Under>::min(), std::numeric_limits<Under>::max(), TypeName<E>()));
        else
            return static_cast<E>(ToUnsigned(value, std::numeric_limits<Under>::max(), TypeName<E>()));
    }

    // The name of an enumeration value as the writer writes it: its declared name, or for a flags enumeration the
    // names of its set members joined by ", "; nullopt when the value has no such name.
    template <JsonNamedEnum E> static std::optional<std::string> EnumName(E value) {
        for (const auto& [member, name] : JsonEnumNames<E>::kNames) {
            if (member == value)
                return std::string(name);
        }
        if constexpr (JsonIsFlagsEnum<E>()) {
            using Under = std::make_unsigned_t<std::underlying_type_t<E>>;
            const Under bits = static_cast<Under>(value);
            Under covered = 0;
            std::string joined;
            // Ascending values, as the names are listed when read back.
            for (int bit = 0; bit < std::numeric_limits<Under>::digits; ++bit) {
                const Under flag = static_cast<Under>(Under{1} << bit);
                if (!(bits & flag))
                    continue;
                for (const auto& [member, name] : JsonEnumNames<E>::kNames) {
                    if (static_cast<Under>(member) == flag) {
                        joined += (joined.empty() ? "" : ", ") + std::string(name);
                        covered |= flag;
                        break;
                    }
                }
            }
            if (bits != 0 && covered == bits)
                return joined;
        }
        return std::nullopt;
    }

private:
    static constexpr std::string_view IntegerName(std::size_t size, bool isSigned) {
        switch (size) {
        case 1:
            return isSigned ? "int8" : "uint8";
        case 2:
            return isSigned ? "int16" : "uint16";
        case 4:
            return isSigned ? "int32" : "uint32";
        default:
            return isSigned ? "int64" : "uint64";
        }
    }

    void NullValue(std::string_view to) const;
    static const engine::JsonNumber* NumberOf(const engine::JsonValue& value,
                                              std::optional<engine::JsonNumber>& parsed, std::string_view to);
    std::int64_t ToSigned(const engine::JsonValue& value, std::int64_t min, std::int64_t max,
                          std::string_view to) const;
    std::uint64_t ToUnsigned(const engine::JsonValue& value, std::uint64_t max, std::string_view to) const;
    static std::string_view Trim(std::string_view text);

    // A name, names joined by "," for flags, or nullopt when the text holds another word.
    template <JsonNamedEnum E> static std::optional<E> EnumFromNames(std::string_view text) {
        using Under = std::underlying_type_t<E>;
        const auto one = [](std::string_view part) -> std::optional<E> {
            part = Trim(part);
            for (const auto& [member, name] : JsonEnumNames<E>::kNames) {
                if (name == part)
                    return member;
            }
            return std::nullopt;
        };
        if constexpr (!JsonIsFlagsEnum<E>()) {
            return one(text);
        } else {
            Under bits = 0;
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = text.find(',', start);
                const auto member = one(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
                if (!member)
                    return std::nullopt;
                bits = static_cast<Under>(bits | static_cast<Under>(*member));
                if (comma == std::string_view::npos)
                    return static_cast<E>(bits);
                start = comma + 1;
            }
        }
    }
};
