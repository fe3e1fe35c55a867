#pragma once
// The format-neutral JSON value model: null, bool, number (its text plus the parsed double and, when exact, the
// 64-bit integer), string (UTF-8), array, and object whose members keep their order (duplicates kept too).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct JsonNumber {
    std::string text;                    // as written in the source, or as our writer would write it
    double value = 0.0;                  // the nearest double
    std::optional<std::int64_t> integer; // set when the text is an integer (no fraction or exponent) that fits

    static JsonNumber FromInt(std::int64_t v);
    static JsonNumber FromDouble(double v);
    static JsonNumber FromFloat(float v); // text is the shortest form that reads back to the same float
    // Parses a JSON number text; nullopt when it is not one (strict grammar, no leading '+').
    static std::optional<JsonNumber> FromText(std::string_view text);
};

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : data_(b) {}
    JsonValue(int v) : data_(JsonNumber::FromInt(v)) {}
    JsonValue(std::int64_t v) : data_(JsonNumber::FromInt(v)) {}
    JsonValue(double v) : data_(JsonNumber::FromDouble(v)) {}
    JsonValue(float v) : data_(JsonNumber::FromFloat(v)) {}
    JsonValue(JsonNumber n) : data_(std::move(n)) {}
    JsonValue(const char* s) : data_(std::string(s)) {}
    JsonValue(std::string s) : data_(std::move(s)) {}
    JsonValue(std::string_view s) : data_(std::string(s)) {}
    JsonValue(Array a) : data_(std::move(a)) {}
    JsonValue(Object o) : data_(std::move(o)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(Object{}); }

    Type GetType() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Typed access; nullptr when the value is of another kind.
    const bool* AsBool() const { return std::get_if<bool>(&data_); }
    const JsonNumber* AsNumber() const { return std::get_if<JsonNumber>(&data_); }
    const std::string* AsString() const { return std::get_if<std::string>(&data_); }
    const Array* AsArray() const { return std::get_if<Array>(&data_); }
    Array* AsArray() { return std::get_if<Array>(&data_); }
    const Object* AsObject() const { return std::get_if<Object>(&data_); }
    Object* AsObject() { return std::get_if<Object>(&data_); }

    // The last member of that exact name (later duplicates win, as a reader filling a record would do), or null.
    const JsonValue* Find(std::string_view name) const;
    // Appends to an array or object (no-op on other kinds).
    void Push(JsonValue v);
    void Add(std::string name, JsonValue v);

    bool operator==(const JsonValue& other) const;

private:
    std::variant<std::monostate, bool, JsonNumber, std::string, Array, Object> data_;
};

} // namespace engine
