#pragma once
// The JSON tokenizer and parser of the core. Strict RFC 8259 by default; the tolerant switches serve readers of
// hand-written text. Errors carry the exact position (byte offset, line and column) of the fault. Strings come out
// as UTF-8: ill-formed UTF-8 and lone surrogate escapes read as U+FFFD, "\u" pairs combine.
#include <cstddef>
#include <string_view>

#include "engine/storage/JsonError.h"
#include "engine/storage/JsonValue.h"

namespace engine {

struct JsonParseOptions {
    bool allowComments = false;        // "/* ... */" and "// ..." up to the line feed
    bool allowTrailingCommas = false;  // "[1,2,]", "{"a":1,}"
    bool allowSingleQuotes = false;    // 'text' as well as "text"
    bool allowUnquotedNames = false;   // {name:1}; the name runs up to white space or a structural character; a
                                       // name that starts like a number or a literal is read as that token instead
    bool allowSpecialLiterals = false; // NaN, Infinity, -Infinity (numbers without text) and undefined (null)
    bool allowLeadingPlus = false;     // "+1" reads as 1
    bool lenientStrings = false;       // raw control characters kept; "\x" gives x, "\0" gives nothing, "\u" without
                                       // four hex digits gives u
    bool allowTrailingText = false;    // stop after the first complete value; otherwise only white space may follow
    bool allowEmptyText = false;       // a text without any value (white space and comments only) reads as null
    int maxDepth = 512;                // deepest nesting of arrays and objects

    static JsonParseOptions Strict() { return {}; }
    // Everything above switched on.
    static JsonParseOptions Tolerant();
};

class JsonParser {
public:
    // Parses one value. With allowTrailingText, *end (when given) receives the offset just after the value.
    static JsonResult<JsonValue> Parse(std::string_view text, const JsonParseOptions& options = {},
                                       std::size_t* end = nullptr);

    // Line and column (both 1-based, columns in code points) of a byte offset, as errors report them.
    static void LineAndColumn(std::string_view text, std::size_t offset, int& line, int& column);
};

} // namespace engine
