#pragma once
// Composite formatting in the fixed culture (Culture.h), the form the game's texts are written in: literal text
// with items "{index[,alignment][:format]}", where index picks an argument (from 0), alignment pads the
// argument's text with spaces to that width (on the left when positive, on the right when negative) and format
// is handed to the argument; "{{" and "}}" write a brace.
//
// Numbers take a standard format, a letter and an optional precision n of up to two digits:
//   D[n] an integer's digits, zero-padded to n ("{0:D3}" of 7 is "007"); integers only;
//   F[n] fixed point with n decimals (2 without n); N[n] the same with thousands grouped ("12,345.00");
//   G[n] the shortest form, or n significant digits, in scientific form ("1.5E+20") when the exponent reaches
//   n (15 without n) or is below -5 (an integer without n never); R the shortest form that reads back;
//   E[n] scientific with n decimals (6 without n) and a three-digit exponent ("1.500000E+003");
//   X[n] an integer's hexadecimal digits (of its 64-bit two's complement when negative), zero-padded to n;
//   a lower-case letter gives lower-case letters ("e", "x"); another letter, or a format on a value it does not
//   take, is logged as an error and gives the shortest form. Anything else is a custom pattern of "0" (a digit,
// or 0) and "#" (a digit, or nothing) placeholders, "." (the decimal point), "," (grouping between placeholders,
// or a division by 1000 just before the point or the end), "%" (times 100), quoted '...' or "..." literals and
// "\" escapes; one section only (no ";"). Rounding is half away from zero on the decimal digits of the value; a
// float or double contributes the shortest digits that read back to it (so 2.675 with "F2" is 2.68, and 0.25f
// with "f1" is 0.3). A negative value that rounds to zero is written without a sign.
// Dates take the patterns of DateTime::ToString ("yyyy/MM/dd", "s", ...), time spans their constant form, strings
// and bools their text ("True", "False"). A malformed format or a missing argument is logged as an error and its
// item is written as it stands in the format; nothing throws.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {

class FormatArg {
public:
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, float, std::string, DateTime, TimeSpan>;

    FormatArg() = default;
    FormatArg(bool v) : value_(v) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) FormatArg(T v)
        : value_(static_cast<std::int64_t>(v)) {}
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) FormatArg(T v)
        : value_(static_cast<std::uint64_t>(v)) {}
    template <typename T>
    requires std::is_enum_v<T> FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(DateTime v) : value_(v) {}
    FormatArg(TimeSpan v) : value_(v) {}

    // The value's text for one format ("" for the default); nullptr-like monostate gives "".
    std::string ToString(std::string_view format = {}) const;
    const Storage& Value() const { return value_; }

private:
    Storage value_;
};

class TextFormat {
public:
    template <typename... Args> static std::string Format(std::string_view format, const Args&... args) {
        return FormatList(format, {FormatArg(args)...});
    }
    static std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args);
    static std::string FormatArgs(std::string_view format, const FormatArg* args, std::size_t count);

    // The text with its ASCII letters in upper case, as the fixed culture gives it; other bytes (line breaks,
    // UTF-8 sequences of other scripts) stay as they are.
    static std::string ToUpper(std::string text);

    // ToString(format) of a number.
    static std::string Number(std::int64_t value, std::string_view format = {});
    static std::string Number(std::uint64_t value, std::string_view format = {});
    static std::string Number(int value, std::string_view format = {}) {
        return Number(static_cast<std::int64_t>(value), format);
    }
    static std::string Number(double value, std::string_view format = {});
    static std::string Number(float value, std::string_view format = {});
};

} // namespace engine
