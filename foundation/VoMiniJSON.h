#pragma once
// JSON text of plain records and of lists of them, through the engine's JSON utility. The utility reads and writes
// only objects at the top level, so a list travels as the member `data` of a Pack: {"data":[...]}, and the bare list
// text is what callers see on both sides.
//
// ToJson writes compact text; an absent value (an empty optional) is "null". FromJson answers the value, an empty
// optional for the text "null", or the utility's error for text it cannot read. A list text must be a JSON array;
// anything else (an object, a number, a string) is a type error rather than an empty list, so a caller can tell a
// damaged text from an empty one. Within an array the utility's rules apply (an element of the wrong kind reads as
// a default element).
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonError.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/JsonUtility.h"

class VoMiniJSON {
public:
    // The wrapper of a list for the utility.
    template <typename T> struct Pack {
        T data{};
        static constexpr auto Fields() { return std::make_tuple(engine::JsonMember("data", &Pack::data)); }
    };

    template <typename T> static std::string ToJson(const T& obj) {
        if constexpr (IsList<T>::value) {
            const std::string packed = engine::JsonUtility::ToJson(Pack<T>{obj});
            // {"data": is 8 characters, the closing } is the last one.
            return packed.substr(8, packed.size() - 9);
        } else {
            return engine::JsonUtility::ToJson(obj);
        }
    }

    template <typename T> static std::string ToJson(const std::optional<T>& obj) {
        return obj ? ToJson(*obj) : std::string("null");
    }

    template <typename T> static engine::JsonResult<std::optional<T>> FromJson(std::string_view json) {
        if (json == "null")
            return std::optional<T>{};
        if constexpr (IsList<T>::value) {
            const std::string wrapped = "{\"data\":" + std::string(json) + "}";
            auto parsed = engine::JsonParser::Parse(wrapped);
            if (!parsed)
                return Shifted(parsed.Error());
            const engine::JsonValue* data = parsed->Find("data");
            if (data == nullptr || !data->IsArray())
                return NotAList();
            Pack<T> pack;
            engine::JsonUtility::Read(*parsed, pack);
            return std::optional<T>(std::move(pack.data));
        } else {
            auto record = engine::JsonUtility::FromJson<T>(json);
            if (!record)
                return record.Error();
            return std::optional<T>(std::move(*record));
        }
    }

private:
    template <typename T> struct IsList : std::false_type {};
    template <typename T, typename A> struct IsList<std::vector<T, A>> : std::true_type {};

    // An error found in the wrapped text, with its offset moved back onto the caller's text.
    static engine::JsonError Shifted(engine::JsonError error);
    static engine::JsonError NotAList();
};
