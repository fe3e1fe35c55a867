#include "engine/storage/JsonText.h"

#include <charconv>
#include <cmath>

#include "engine/storage/Utf8.h"

namespace engine {

namespace {

void AppendHex4(std::string& out, unsigned v) {
    static const char* const kHex = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(kHex[(v >> shift) & 0xF]);
}

// Escapes shared by both forms; false when the character needs no short escape.
bool AppendShortEscape(std::string& out, char32_t cp) {
    switch (cp) {
    case '"':
        out += "\\\"";
        return true;
    case '\\':
        out += "\\\\";
        return true;
    case '\b':
        out += "\\b";
        return true;
    case '\t':
        out += "\\t";
        return true;
    case '\n':
        out += "\\n";
        return true;
    case '\f':
        out += "\\f";
        return true;
    case '\r':
        out += "\\r";
        return true;
    default:
        return false;
    }
}

} // namespace

void JsonText::EscapeCompact(std::string& out, std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, pos);
        if (AppendShortEscape(out, cp))
            continue;
        // Characters above 0x7F stay as UTF-8, so AppendHex4 sees small values only.
        if (cp < 0x20 || cp == 0x7F)
            AppendHex4(out, cp);
        else
            Utf8::Append(out, cp);
    }
}

void JsonText::EscapeAsciiSafe(std::string& out, std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = Utf8::Next(utf8, pos);
        if (AppendShortEscape(out, cp))
            continue;
        // Everything from 0x7F up is escaped, so the output is pure ASCII; "<" is escaped as well,
        // so no literal "<" appears in it.
        if (cp < 0x20 || cp == '<' || (cp >= 0x7F && cp < 0x10000)) {
            AppendHex4(out, cp);
        } else if (cp >= 0x10000) {
            // Splits the code point into a surrogate pair, the reverse of ParseEscape: 0x1F600
            // leaves 0xF600, which gives D83D and DE00.
            const char32_t v = cp - 0x10000;
            AppendHex4(out, 0xD800 + (v >> 10));
            AppendHex4(out, 0xDC00 + (v & 0x3FF));
        } else {
            out.push_back(static_cast<char>(cp));
        }
    }
}

void JsonText::WriteString(std::string& out, std::string_view utf8, JsonStringEscaper escaper) {
    out.push_back('"');
    (escaper ? escaper : &JsonText::EscapeCompact)(out, utf8);
    out.push_back('"');
}

// Without a precision to_chars gives the shortest text that reads back as the same value. NaN and
// the infinities give an empty string.
std::string JsonText::FormatDouble(double v) {
    if (!std::isfinite(v))
        return {};
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Kept apart from FormatDouble because the shortest text depends on the type: 0.1f gives "0.1"
// here, but many more digits once widened to double.
std::string JsonText::FormatFloat(float v) {
    if (!std::isfinite(v))
        return {};
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string JsonText::FormatInt(std::int64_t v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string JsonText::Serialize(const JsonValue& value, const JsonWriteOptions& options) {
    std::string out;
    Serialize(out, value, options);
    return out;
}

// Appends to out without clearing it, which lets the recursion share one buffer.
void JsonText::Serialize(std::string& out, const JsonValue& value, const JsonWriteOptions& options) {
    switch (value.GetType()) {
    case JsonValue::Type::Null:
        out += "null";
        break;
    case JsonValue::Type::Bool:
        out += *value.AsBool() ? "true" : "false";
        break;
    case JsonValue::Type::Number: {
        const std::string& text = value.AsNumber()->text;
        // A number is written from its stored text, not formatted again from its value; one
        // without text, such as NaN, becomes null.
        out += text.empty() ? "null" : text;
        break;
    }
    case JsonValue::Type::String:
        WriteString(out, *value.AsString(), options.escaper);
        break;
    case JsonValue::Type::Array: {
        out.push_back('[');
        bool first = true;
        for (const JsonValue& item : *value.AsArray()) {
            if (!first)
                out.push_back(',');
            first = false;
            Serialize(out, item, options);
        }
        out.push_back(']');
        break;
    }
    case JsonValue::Type::Object: {
        out.push_back('{');
        bool first = true;
        for (const auto& [name, item] : *value.AsObject()) {
            if (!first)
                out.push_back(',');
            first = false;
            WriteString(out, name, options.escaper);
            out.push_back(':');
            Serialize(out, item, options);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace engine
