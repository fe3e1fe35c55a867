/*
 * Builds numbers in their parallel forms and gives JSON values lookup, appending and comparison.
 * The From functions fill text and double together, and the exact integer only where one is known;
 * operator== relies on that to choose between an exact and a double comparison. Find, Push and Add
 * first ask for the kind they need through AsObject or AsArray, which is what makes them harmless
 * on other kinds.
 */
#include "engine/storage/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/storage/JsonText.h"

namespace engine {

JsonNumber JsonNumber::FromInt(std::int64_t v) {
    JsonNumber n;
    n.text = JsonText::FormatInt(v);
    // Rounds beyond 2^53; the integer set next keeps the exact value.
    n.value = static_cast<double>(v);
    n.integer = v;
    return n;
}

// Leaves integer empty even for whole values: 3.0 gets the text "3" but no integer, whereas
// FromText("3") sets one.
JsonNumber JsonNumber::FromDouble(double v) {
    JsonNumber n;
    n.text = JsonText::FormatDouble(v);
    n.value = v;
    return n;
}

JsonNumber JsonNumber::FromFloat(float v) {
    JsonNumber n;
    // Made from the float before widening: 0.1f gives "0.1", where its double would print as
    // 0.10000000149011612.
    n.text = JsonText::FormatFloat(v);
    n.value = static_cast<double>(v);
    return n;
}

std::optional<JsonNumber> JsonNumber::FromText(std::string_view text) {
    std::size_t i = 0;
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (!digit(i))
        return std::nullopt;
    // A leading zero stands alone: in "01" the scan stops at the 1, and the full-length check
    // below refuses the text.
    if (text[i] == '0') {
        ++i;
    } else {
        while (digit(i))
            ++i;
    }
    bool integral = true;
    if (i < text.size() && text[i] == '.') {
        integral = false;
        ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        integral = false;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    if (i != text.size())
        return std::nullopt;

    JsonNumber n;
    n.text = std::string(text);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto res = std::from_chars(first, last, n.value);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large gives the infinity of its sign; too small gives zero.
        bool tooLarge = false;
        const std::size_t e = text.find_first_of("eE");
        if (e == std::string_view::npos || text[e + 1] != '-')
            tooLarge = true;
        const bool negative = text[0] == '-';
        n.value = tooLarge
                      ? (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity())
                      : (negative ? -0.0 : 0.0);
    }
    // Digits that overflow 64 bits, such as 9223372036854775808, leave integer empty; the number
    // is still accepted with its double.
    if (integral) {
        std::int64_t iv = 0;
        const auto ires = std::from_chars(first, last, iv);
        if (ires.ec == std::errc() && ires.ptr == last)
            n.integer = iv;
    }
    return n;
}

const JsonValue* JsonValue::Find(std::string_view name) const {
    const Object* object = AsObject();
    if (!object)
        return nullptr;
    // Searching from the back finds the latest duplicate first. The returned pointer goes into the
    // object's vector, so adding a member can invalidate it.
    for (auto it = object->rbegin(); it != object->rend(); ++it) {
        if (it->first == name)
            return &it->second;
    }
    return nullptr;
}

void JsonValue::Push(JsonValue v) {
    if (Array* array = AsArray())
        array->push_back(std::move(v));
}

void JsonValue::Add(std::string name, JsonValue v) {
    if (Object* object = AsObject())
        object->emplace_back(std::move(name), std::move(v));
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (GetType() != other.GetType())
        return false;
    switch (GetType()) {
    case Type::Null:
        return true;
    case Type::Bool:
        return *AsBool() == *other.AsBool();
    case Type::Number: {
        const JsonNumber& a = *AsNumber();
        const JsonNumber& b = *other.AsNumber();
        // Above 2^53 neighbouring integers share a double, so 9007199254740993 and
        // 9007199254740992 differ only in this comparison. Otherwise 1 equals 1.0; the texts are
        // not compared.
        if (a.integer && b.integer)
            return *a.integer == *b.integer;
        return a.value == b.value;
    }
    case Type::String:
        return *AsString() == *other.AsString();
    case Type::Array:
        return *AsArray() == *other.AsArray();
    case Type::Object:
        // Members compare in stored order, so the same members in another order are unequal.
        return *AsObject() == *other.AsObject();
    }
    return false;
}

} // namespace engine
