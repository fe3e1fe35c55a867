#pragma once
// Writing JSON: the number texts, the string escapes and the compact serialisation of a JsonValue. The escaping of
// strings is pluggable so that other writers (the saved-records writer) reuse the rest with their own rule.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/JsonValue.h"

namespace engine {

// Appends the escaped body of a string (without the surrounding quotes) to out. Input is UTF-8; ill-formed
// sequences are written as U+FFFD.
using JsonStringEscaper = void (*)(std::string& out, std::string_view utf8);

struct JsonWriteOptions {
    JsonStringEscaper escaper = nullptr; // nullptr: JsonText::EscapeCompact
};

class JsonText {
public:
    // The engine's own form: '"' and '\' with a backslash; \b \t \n \f \r; every other character below U+0020
    // and U+007F as \u with four upper-case hex digits; everything else as raw UTF-8.
    static void EscapeCompact(std::string& out, std::string_view utf8);
    // The ASCII-safe form: as above, but '<' and every character from U+007F up as \u with four upper-case hex
    // digits (characters beyond U+FFFF as a surrogate pair of two such escapes).
    static void EscapeAsciiSafe(std::string& out, std::string_view utf8);

    // '"' + escaped body + '"'.
    static void WriteString(std::string& out, std::string_view utf8, JsonStringEscaper escaper = nullptr);

    // Shortest decimal text that reads back to the same value (std::to_chars): 0.1 -> "0.1", 1e21 -> "1e+21",
    // 3.0 -> "3". Not-a-number and the infinities give the empty text (writers decide: JSON writes null).
    static std::string FormatDouble(double v);
    static std::string FormatFloat(float v);
    static std::string FormatInt(std::int64_t v);

    // Compact text (no white space) of a value; members in stored order. Numbers use their text; a number
    // without a text (not finite) is written as null.
    static std::string Serialize(const JsonValue& value, const JsonWriteOptions& options = {});
    static void Serialize(std::string& out, const JsonValue& value, const JsonWriteOptions& options = {});
};

} // namespace engine
