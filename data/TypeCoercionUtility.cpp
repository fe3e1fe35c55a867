/*
 * Converts parsed JSON values to C++ types, either returning a value or throwing
 * JsonTypeCoercionException. Integer conversions take their number from NumberOf, which accepts a
 * number or a text that spells one, and then check it against the limits of the target type. Null
 * goes through NullValue, which throws unless allowNullValueTypes is set, in which case the caller
 * returns a zero or default value; ToString is the exception and turns null into an empty text.
 */
#include "data/TypeCoercionUtility.h"

#include <charconv>
#include <cmath>

namespace {

// Both powers of two are exact as doubles, while the largest 64-bit integers are not and would
// round up to them. The upper limits are therefore tested with ">=".
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Tells plain digits such as "-12" from forms with a fraction or exponent such as "1.0" or "1e3",
// so that the callers can treat an oversized integer apart from a double.
bool IsIntegralText(std::string_view text) {
    if (text.empty())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (i == 0 && c == '-')))
            return false;
    }
    return true;
}

// The number a text holds, read as the JSON number grammar allows (a leading "+" accepted); nullopt otherwise.
std::optional<engine::JsonNumber> NumberOfText(std::string_view text) {
    // One sign is removed: "+5" reads as 5, but "++5" leaves "+5", which the JSON grammar refuses.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return engine::JsonNumber::FromText(text);
}

} // namespace

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view TypeCoercionUtility::Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TypeCoercionUtility::KindName(const engine::JsonValue& value) {
    switch (value.GetType()) {
    case engine::JsonValue::Type::Null:
        return "null";
    case engine::JsonValue::Type::Bool:
        return "bool";
    case engine::JsonValue::Type::Number: {
        const auto& integer = value.AsNumber()->integer;
        if (!integer)
            return "double";
        // 2147483647 is named "int32" and 2147483648 "int64"; a number without a 64-bit integer is
        // named "double" above.
        return (*integer >= std::numeric_limits<std::int32_t>::min() &&
                *integer <= std::numeric_limits<std::int32_t>::max())
                   ? "int32"
                   : "int64";
    }
    case engine::JsonValue::Type::String:
        return "string";
    case engine::JsonValue::Type::Array:
        return "array";
    case engine::JsonValue::Type::Object:
        return "object";
    }
    return "value";
}

void TypeCoercionUtility::Fail(std::string_view from, std::string_view to) {
    throw JsonTypeCoercionException("Error converting " + std::string(from) + " to " + std::string(to));
}

// Returning normally means null is allowed, and the caller then supplies the zero value itself.
void TypeCoercionUtility::NullValue(std::string_view to) const {
    if (!allowNullValueTypes)
        throw JsonTypeCoercionException(std::string(to) + " does not accept null as a value");
}

// Accepts a bool or the words true and false in any letter case with blanks around them, so " TRUE
// " is true. Numbers fail, 1 and 0 included.
bool TypeCoercionUtility::ToBool(const engine::JsonValue& value) const {
    if (const bool* b = value.AsBool())
        return *b;
    if (value.IsNull()) {
        NullValue("bool");
        return false;
    }
    if (const std::string* text = value.AsString()) {
        std::string lower(Trim(*text));
        // Lowers ASCII letters by hand, so the result does not depend on the locale.
        for (char& c : lower)
            c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower == "true")
            return true;
        if (lower == "false")
            return false;
    }
    FailValue(value, "bool");
}

// The number a value holds, or the number its text spells (kept in parsed); anything else fails the conversion.
const engine::JsonNumber* TypeCoercionUtility::NumberOf(const engine::JsonValue& value,
                                                       std::optional<engine::JsonNumber>& parsed,
                                                       std::string_view to) {
    if (const std::string* text = value.AsString()) {
        parsed = NumberOfText(Trim(*text));
        if (!parsed)
            Fail("string", to);
        // The pointer refers to the caller's parsed, or below to the value itself, so both must
        // outlive its use.
        return &*parsed;
    }
    const engine::JsonNumber* number = value.AsNumber();
    if (!number)
        FailValue(value, to);
    return number;
}

// The limits are inclusive and belong to the target type: with a max of 127, 127 passes and 128
// fails.
std::int64_t TypeCoercionUtility::ToSigned(const engine::JsonValue& value, std::int64_t min, std::int64_t max,
                                           std::string_view to) const {
    if (value.IsNull()) {
        NullValue(to);
        return 0;
    }
    std::optional<engine::JsonNumber> parsed;
    const engine::JsonNumber* number = NumberOf(value, parsed, to);
    const std::string_view from = value.IsString() ? "string" : KindName(value);
    std::int64_t result = 0;
    if (number->integer) {
        result = *number->integer;
    } else if (IsIntegralText(number->text)) {
        // Decided on the text because the double is rounded: -9223372036854775809 would become
        // exactly -2^63 and pass the range test below.
        Fail(from, to); // an integer text beyond the 64-bit range
    } else {
        const double d = number->value;
        // Only a finite whole number in range may reach the cast, whose result is otherwise
        // undefined. 3.0 becomes 3, while 3.5 fails.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -kTwoTo63 || d >= kTwoTo63)
            Fail(from, to);
        result = static_cast<std::int64_t>(d);
    }
    if (result < min || result > max)
        Fail(from, to);
    return result;
}

std::uint64_t TypeCoercionUtility::ToUnsigned(const engine::JsonValue& value, std::uint64_t max,
                                              std::string_view to) const {
    if (value.IsNull()) {
        NullValue(to);
        return 0;
    }
    std::optional<engine::JsonNumber> parsed;
    const engine::JsonNumber* number = NumberOf(value, parsed, to);
    const std::string_view from = value.IsString() ? "string" : KindName(value);
    std::uint64_t result = 0;
    if (number->integer) {
        // Must come before the cast, which would turn -1 into 18446744073709551615.
        if (*number->integer < 0)
            Fail(from, to);
        result = static_cast<std::uint64_t>(*number->integer);
    } else if (IsIntegralText(number->text)) {
        // Beyond the signed range: only the unsigned 64-bit type can still hold it.
        const char* first = number->text.data();
        const char* last = first + number->text.size();
        // Reading into an unsigned type refuses a minus sign and reports overflow:
        // 18446744073709551615 is read, 18446744073709551616 fails.
        const auto read = std::from_chars(first, last, result);
        if (read.ec != std::errc() || read.ptr != last)
            Fail(from, to);
    } else {
        const double d = number->value;
        if (!std::isfinite(d) || std::trunc(d) != d || d < 0 || d >= kTwoTo64)
            Fail(from, to);
        result = static_cast<std::uint64_t>(d);
    }
    // Applies the narrower limit of the target type to the result of all three branches.
    if (result > max)
        Fail(from, to);
    return result;
}

double TypeCoercionUtility::ToDouble(const engine::JsonValue& value, std::string_view to) const {
    if (const engine::JsonNumber* number = value.AsNumber())
        return number->value;
    if (value.IsNull()) {
        NullValue(to);
        return 0.0;
    }
    if (const std::string* text = value.AsString()) {
        const std::string_view trimmed = Trim(*text);
        // The three words are matched before the number grammar, which has no form for them. Case
        // matters, so "nan" fails.
        if (trimmed == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (trimmed == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (trimmed == "-Infinity")
            return -std::numeric_limits<double>::infinity();
        if (auto number = NumberOfText(trimmed))
            return number->value;
    }
    FailValue(value, to);
}

// Text is returned untrimmed, and null gives an empty string whatever allowNullValueTypes says.
// Numbers and bools are not turned into text.
std::string TypeCoercionUtility::ToString(const engine::JsonValue& value) const {
    if (const std::string* text = value.AsString())
        return *text;
    if (value.IsNull())
        return {};
    FailValue(value, "string");
}

engine::DateTime TypeCoercionUtility::ToDateTime(const engine::JsonValue& value) const {
    if (const std::string* text = value.AsString()) {
        // Text that is not a date falls through to the failure at the end, as do numbers, bools,
        // arrays and objects.
        if (auto date = engine::DateTime::TryParse(*text))
            return *date;
    } else if (value.IsNull()) {
        NullValue("date");
        return {};
    }
    FailValue(value, "date");
}
