#pragma once
// How a record tells the saved-records JSON writer and reader about its members. C++ has no reflection, so every
// type that is written or read as a JSON object lists its public members once, in declaration order:
//
//     struct LevelRecord {
//         static constexpr std::string_view kJsonTypeName = "Data.Level+Record";
//         bool isOpened = false;
//         int earnedStar = 0;
//         static constexpr auto JsonFields() {
//             return std::make_tuple(JsonField("isOpened", &LevelRecord::isOpened),
//                                    JsonField("earnedStar", &LevelRecord::earnedStar));
//         }
//     };
//
// The marks of a member are chained on its field: JsonField("key", &Package::key).ArrayKey(),
// JsonField("packages", &Root::packages).FileLink("packages"), .Named("json name"), .Ignored().
// A class is a context holder (the writer fills its `key` field with the path) when it declares
// `static constexpr bool kJsonContextHolder = true;` (the holder base does, so every holder inherits it).
// `kJsonTypeName` is the full type name that messages quote; a type without it is quoted as "object".
//
// An enumeration is written as its number unless it declares its names (any order; a flags enumeration writes a
// value that is not a single member as the names of its set members joined by ", "):
//
//     template <> struct JsonEnumNames<Quest::State> {
//         static constexpr std::string_view kTypeName = "Kelpwise.Quest.Quest+State"; // optional
//         static constexpr bool kFlags = false;                                      // optional
//         static constexpr std::array<std::pair<Quest::State, std::string_view>, 2> kNames{
//             {{Quest::State::TRACKING, "TRACKING"}, {Quest::State::ACHIEVED, "ACHIEVED"}}};
//     };
#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>

template <typename C, typename M> struct JsonFieldInfo {
    using Owner = C;
    using Type = M;

    std::string_view name;        // the member's own name
    M C::*member = nullptr;       // the member itself
    std::string_view jsonName{};  // a JSON name that replaces the member name (empty: none)
    std::string_view fileLink{};  // the link file name, with "$field$" placeholders (empty: not linked)
    bool arrayKey = false;        // the member's value names the object in the path stack
    bool ignore = false;          // neither written nor read

    constexpr std::string_view JsonName() const { return jsonName.empty() ? name : jsonName; }

    constexpr JsonFieldInfo Named(std::string_view json) const {
        JsonFieldInfo copy = *this;
        copy.jsonName = json;
        return copy;
    }
    constexpr JsonFieldInfo FileLink(std::string_view file) const {
        JsonFieldInfo copy = *this;
        copy.fileLink = file;
        return copy;
    }
    constexpr JsonFieldInfo ArrayKey() const {
        JsonFieldInfo copy = *this;
        copy.arrayKey = true;
        return copy;
    }
    constexpr JsonFieldInfo Ignored() const {
        JsonFieldInfo copy = *this;
        copy.ignore = true;
        return copy;
    }
};

template <typename C, typename M> constexpr JsonFieldInfo<C, M> JsonField(std::string_view name, M C::*member) {
    return {name, member};
}

// A type the writer and reader treat as an object with members.
template <typename T>
concept JsonObjectType = requires {
    T::JsonFields();
};

template <typename T>
concept JsonContextHolderType = JsonObjectType<T> && requires {
    { T::kJsonContextHolder } -> std::convertible_to<bool>;
} && T::kJsonContextHolder;

template <typename T> constexpr std::string_view JsonTypeName() {
    if constexpr (requires { T::kJsonTypeName; })
        return T::kJsonTypeName;
    else
        return "object";
}

// The names of an enumeration written by name; left undefined for enumerations written as numbers.
template <typename E> struct JsonEnumNames;

template <typename E>
concept JsonNamedEnum = std::is_enum_v<E> && requires {
    JsonEnumNames<E>::kNames;
};

template <typename E> constexpr bool JsonIsFlagsEnum() {
    if constexpr (requires { JsonEnumNames<E>::kFlags; })
        return JsonEnumNames<E>::kFlags;
    else
        return false;
}
