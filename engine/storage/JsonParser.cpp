/*
 * Turns JSON text into a JsonValue by recursive descent. Parse sets up a Parser for one text;
 * ParseDocument skips leading space and calls ParseValue, which picks a reader by the first
 * character and comes back to itself through ParseArray and ParseObject. The readers share the
 * cursor pos_, and one that returns true leaves it just after what it read. One that fails records
 * the fault through FailAt and returns false, which its callers pass straight up, so the first
 * fault met is the one reported.
 */
#include "engine/storage/JsonParser.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/storage/Utf8.h"

namespace engine {

JsonParseOptions JsonParseOptions::Tolerant() {
    JsonParseOptions o;
    o.allowComments = true;
    o.allowTrailingCommas = true;
    o.allowSingleQuotes = true;
    o.allowUnquotedNames = true;
    o.allowSpecialLiterals = true;
    o.allowLeadingPlus = true;
    o.lenientStrings = true;
    o.allowTrailingText = true;
    o.allowEmptyText = true;
    return o;
}

std::string JsonError::Describe() const {
    return message + " at line " + std::to_string(line) + ", column " + std::to_string(column) + " (offset " +
           std::to_string(offset) + ")";
}

void JsonParser::LineAndColumn(std::string_view text, std::size_t offset, int& line, int& column) {
    if (offset > text.size())
        offset = text.size();
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = 1 + static_cast<int>(Utf8::Length(text.substr(lineStart, offset - lineStart)));
}

namespace {

// Serves one text once, as pos_ is not set back. It holds a view of the text and a reference to
// the options, so both must outlive it.
class Parser {
public:
    Parser(std::string_view text, const JsonParseOptions& options) : text_(text), opt_(options) {}

    bool ParseDocument(JsonValue& out, std::size_t* end) {
        if (!SkipSpace())
            return false;
        if (pos_ >= text_.size()) {
            if (!opt_.allowEmptyText)
                return Fail(JsonErrorCode::UnexpectedEnd, "Expected a JSON value.");
            out = JsonValue();
            if (end)
                *end = pos_;
            return true;
        }
        if (!ParseValue(out, 0))
            return false;
        // Set before the check for trailing text, so it marks the end of the value itself, ahead
        // of any white space, and is filled in even when that check then fails.
        if (end)
            *end = pos_;
        if (opt_.allowTrailingText)
            return true;
        if (!SkipSpace())
            return false;
        if (pos_ < text_.size())
            return Fail(JsonErrorCode::TrailingText, "Unexpected text after the JSON value.");
        return true;
    }

    // Moves the error out, so it is meant to be called once, after ParseDocument has returned
    // false.
    JsonError TakeError() { return std::move(error_); }

private:
    bool Fail(JsonErrorCode code, const char* message) { return FailAt(code, message, pos_); }

    // The line and column are found by a scan from the start of the text, a cost paid only on
    // failure. The position is passed in because a bad string or number is reported at its start,
    // not where the cursor stopped.
    bool FailAt(JsonErrorCode code, const char* message, std::size_t at) {
        error_.code = code;
        error_.message = message;
        error_.offset = at;
        JsonParser::LineAndColumn(text_, at, error_.line, error_.column);
        return false;
    }

    // The '\0' given at the end matches no token, so callers can compare without a bounds check. A
    // NUL byte in the text looks the same, which is why the error paths ask AtEnd before they
    // report UnexpectedEnd.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool AtEnd() const { return pos_ >= text_.size(); }

    // Skips white space and, when allowed, comments.
    bool SkipSpace() {
        // Loops because white space and comments may alternate in any number.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++pos_;
            } else if (opt_.allowComments && c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const std::size_t close = text_.find("*/", pos_ + 2);
                if (close == std::string_view::npos)
                    return Fail(JsonErrorCode::UnterminatedComment, "Unterminated comment block.");
                pos_ = close + 2;
            } else if (opt_.allowComments && c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                const std::size_t lf = text_.find('\n', pos_ + 2);
                // A line comment on the last line has no line feed and runs to the end of the
                // text.
                pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
            } else {
                break;
            }
        }
        return true;
    }

    // Moves the cursor only on a match, so callers can try one word after another. Near the end
    // substr returns a shorter piece, which then compares unequal.
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    // The caller has already skipped white space. The depth is the number of arrays and objects
    // open around this value: in [[1]] the outer array is read with depth 1, the inner with 2, and
    // the 1 is parsed at depth 2.
    bool ParseValue(JsonValue& out, int depth) {
        if (AtEnd())
            return Fail(JsonErrorCode::UnexpectedEnd, "Expected a JSON value.");
        const char c = Peek();
        switch (c) {
        case '{':
            return ParseObject(out, depth + 1);
        case '[':
            return ParseArray(out, depth + 1);
        case '"':
            return ParseStringValue(out);
        case '\'':
            if (opt_.allowSingleQuotes)
                return ParseStringValue(out);
            break;
        default:
            break;
        }
        if (c == '-' || c == '+' || (c >= '0' && c <= '9'))
            return ParseNumber(out);
        if (Literal("true")) {
            out = JsonValue(true);
            return true;
        }
        if (Literal("false")) {
            out = JsonValue(false);
            return true;
        }
        if (Literal("null")) {
            out = JsonValue();
            return true;
        }
        if (opt_.allowSpecialLiterals) {
            if (Literal("undefined")) {
                out = JsonValue();
                return true;
            }
            if (Literal("NaN")) {
                out = Special(std::numeric_limits<double>::quiet_NaN());
                return true;
            }
            if (Literal("Infinity")) {
                out = Special(std::numeric_limits<double>::infinity());
                return true;
            }
        }
        return Fail(JsonErrorCode::IllegalSequence, "Illegal JSON sequence.");
    }

    // The number's text stays empty because JSON has no spelling for these values;
    // JsonText::Serialize writes such a number as null.
    static JsonValue Special(double v) {
        JsonNumber n;
        n.value = v;
        return JsonValue(std::move(n));
    }

    bool ParseNumber(JsonValue& out) {
        const std::size_t start = pos_;
        if (Peek() == '+') {
            if (!opt_.allowLeadingPlus)
                return Fail(JsonErrorCode::IllegalSequence, "Illegal JSON sequence.");
            ++pos_;
        }
        // The plus is left out of the text handed to FromText, so "+1" arrives there as "1", while
        // an error still points at the plus through start.
        const std::size_t numberStart = pos_;
        if (Peek() == '-') {
            ++pos_;
            // Must be tried before the run below, which stops at the "I" and would leave a lone
            // minus.
            if (opt_.allowSpecialLiterals && Literal("Infinity")) {
                out = Special(-std::numeric_limits<double>::infinity());
                return true;
            }
        }
        // Take the longest run of number characters, then check it against the grammar.
        while (!AtEnd()) {
            const char c = Peek();
            if ((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')
                ++pos_;
            else
                break;
        }
        // The whole run is judged as one piece, so "1-2" reaches FromText entire instead of being
        // read as 1 with text left over.
        auto number = JsonNumber::FromText(text_.substr(numberStart, pos_ - numberStart));
        if (!number)
            return FailAt(JsonErrorCode::IllegalNumber, "Illegal JSON number.", start);
        out = JsonValue(std::move(*number));
        return true;
    }

    bool ParseStringValue(JsonValue& out) {
        std::string s;
        if (!ParseString(s))
            return false;
        out = JsonValue(std::move(s));
        return true;
    }

    static int HexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Reads four hex digits at pos_ (after "\u"); -1 when they are not there.
    int ReadHex4(std::size_t at) const {
        if (at + 4 > text_.size())
            return -1;
        // Four digits give at most 0xFFFF, so -1 cannot be mistaken for a value. The cursor is
        // left alone; ParseEscape moves it once it accepts the digits.
        int v = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            const int h = HexValue(text_[i]);
            if (h < 0)
                return -1;
            v = v * 16 + h;
        }
        return v;
    }

    // Expects the cursor on the opening quote. The same character must close the string, so a
    // double quote inside a single-quoted text is ordinary content.
    bool ParseString(std::string& out) {
        const std::size_t start = pos_;
        const char quote = text_[pos_++];
        for (;;) {
            if (AtEnd())
                return FailAt(JsonErrorCode::UnterminatedString, "Unterminated JSON string.", start);
            const unsigned char c = static_cast<unsigned char>(text_[pos_]);
            if (c == static_cast<unsigned char>(quote)) {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!ParseEscape(out))
                    return false;
                continue;
            }
            if (c < 0x20 && !opt_.lenientStrings)
                return Fail(JsonErrorCode::ControlCharacter, "Control character in JSON string.");
            // ASCII is copied byte by byte. Anything higher is decoded and encoded again, which
            // puts U+FFFD in place of ill-formed bytes; Next moves the cursor past what it
            // consumed.
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
                ++pos_;
            } else {
                Utf8::Append(out, Utf8::Next(text_, pos_));
            }
        }
    }

    // Entered with the cursor on the backslash. Success leaves it behind the whole escape,
    // including the second half of a surrogate pair.
    bool ParseEscape(std::string& out) {
        const std::size_t escapeStart = pos_;
        ++pos_; // the backslash
        if (AtEnd())
            return FailAt(JsonErrorCode::UnterminatedString, "Unterminated JSON string.", escapeStart);
        const char e = text_[pos_++];
        switch (e) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            if (!opt_.lenientStrings)
                return FailAt(JsonErrorCode::InvalidEscape, "Invalid escape in JSON string.", escapeStart);
            if (e == '0')
                return true;
            // The cursor steps back because the character may take several bytes, and e holds just
            // the first of them.
            --pos_; // the escaped character stands for itself (decoded as UTF-8)
            Utf8::Append(out, Utf8::Next(text_, pos_));
            return true;
        }
        const int unit = ReadHex4(pos_);
        if (unit < 0) {
            if (!opt_.lenientStrings)
                return FailAt(JsonErrorCode::InvalidEscape, "Invalid \\u escape in JSON string.", escapeStart);
            out.push_back('u');
            return true;
        }
        pos_ += 4;
        char32_t cp = static_cast<char32_t>(unit);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate combines only with an immediately following "\u" low surrogate.
            const int low =
                (pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u') ? ReadHex4(pos_ + 2) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                pos_ += 6;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
            } else {
                cp = Utf8::kReplacement;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = Utf8::kReplacement;
        }
        Utf8::Append(out, cp);
        return true;
    }

    bool ParseArray(JsonValue& out, int depth) {
        // The depth counts this array too, so a limit of 512 refuses the 513th nested level.
        // Checking before anything is read bounds the recursion and thus the stack that a deeply
        // nested text can use.
        if (depth > opt_.maxDepth)
            return Fail(JsonErrorCode::TooDeep, "JSON nesting too deep.");
        ++pos_; // '['
        // Elements gather in a local list, so out is left untouched when the array fails halfway.
        JsonValue::Array items;
        if (!SkipSpace())
            return false;
        if (Peek() == ']') {
            ++pos_;
            out = JsonValue(std::move(items));
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!ParseValue(item, depth))
                return false;
            items.push_back(std::move(item));
            if (!SkipSpace())
                return false;
            const char c = Peek();
            if (c == ']') {
                ++pos_;
                break;
            }
            if (c != ',')
                return AtEnd() ? Fail(JsonErrorCode::UnexpectedEnd, "Unterminated JSON array.")
                               : Fail(JsonErrorCode::UnterminatedArray, "Unterminated JSON array.");
            ++pos_;
            if (!SkipSpace())
                return false;
            // Without the option the "]" of "[1,]" goes on to ParseValue, which rejects it as an
            // illegal sequence.
            if (opt_.allowTrailingCommas && Peek() == ']') {
                ++pos_;
                break;
            }
        }
        out = JsonValue(std::move(items));
        return true;
    }

    static bool EndsUnquotedName(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ':' || c == ',' || c == '{' || c == '}' ||
               c == '[' || c == ']' || c == '"' || c == '\'' || c == '/';
    }

    bool ParseName(std::string& name) {
        const char c = Peek();
        if (c == '"' || (c == '\'' && opt_.allowSingleQuotes))
            return ParseString(name);
        const auto startsWith = [&](std::string_view word) { return text_.substr(pos_, word.size()) == word; };
        // This is a prefix test, so an unquoted name such as nullable is refused with
        // ExpectedName, while the quoted form is accepted.
        const bool startsValue = (c >= '0' && c <= '9') || c == '-' || c == '+' || startsWith("true") ||
                                 startsWith("false") || startsWith("null") ||
                                 (opt_.allowSpecialLiterals &&
                                  (startsWith("NaN") || startsWith("Infinity") || startsWith("undefined")));
        if (opt_.allowUnquotedNames && !AtEnd() && !EndsUnquotedName(c) && !startsValue) {
            const std::size_t start = pos_;
            while (!AtEnd() && !EndsUnquotedName(Peek()))
                ++pos_;
            // Unquoted names are cut straight from the text without escape handling, so their
            // UTF-8 is repaired here; quoted names get the same from ParseString.
            name = Utf8::Sanitize(text_.substr(start, pos_ - start));
            return true;
        }
        if (AtEnd())
            return Fail(JsonErrorCode::UnexpectedEnd, "Expected JSON object property name.");
        return Fail(JsonErrorCode::ExpectedName, "Expected JSON object property name.");
    }

    // Follows the pattern of ParseArray, with a name and ":" before each value and the same count
    // of nesting, so arrays and objects share one depth limit.
    bool ParseObject(JsonValue& out, int depth) {
        if (depth > opt_.maxDepth)
            return Fail(JsonErrorCode::TooDeep, "JSON nesting too deep.");
        ++pos_; // '{'
        JsonValue::Object members;
        if (!SkipSpace())
            return false;
        if (Peek() == '}') {
            ++pos_;
            out = JsonValue(std::move(members));
            return true;
        }
        for (;;) {
            std::string name;
            if (!ParseName(name))
                return false;
            if (!SkipSpace())
                return false;
            if (Peek() != ':')
                return AtEnd() ? Fail(JsonErrorCode::UnexpectedEnd, "Expected JSON object property name delimiter.")
                               : Fail(JsonErrorCode::ExpectedNameDelimiter,
                                      "Expected JSON object property name delimiter.");
            ++pos_;
            if (!SkipSpace())
                return false;
            JsonValue value;
            if (!ParseValue(value, depth))
                return false;
            // Members are appended in the order of the text with no check for a repeated name, so
            // {"a":1,"a":2} leaves two entries in the list.
            members.emplace_back(std::move(name), std::move(value));
            if (!SkipSpace())
                return false;
            const char c = Peek();
            if (c == '}') {
                ++pos_;
                break;
            }
            if (c != ',')
                return AtEnd() ? Fail(JsonErrorCode::UnexpectedEnd, "Unterminated JSON object.")
                               : Fail(JsonErrorCode::UnterminatedObject, "Unterminated JSON object.");
            ++pos_;
            if (!SkipSpace())
                return false;
            // Without the option the "}" goes on to ParseName, which reports ExpectedName.
            if (opt_.allowTrailingCommas && Peek() == '}') {
                ++pos_;
                break;
            }
        }
        out = JsonValue(std::move(members));
        return true;
    }

    std::string_view text_;
    const JsonParseOptions& opt_;
    std::size_t pos_ = 0;
    JsonError error_;
};

} // namespace

// Both outcomes convert to the result type: the error is moved out of the parser, and a partly
// parsed value is dropped. When the value itself is faulty, *end keeps whatever the caller had put
// there.
JsonResult<JsonValue> JsonParser::Parse(std::string_view text, const JsonParseOptions& options, std::size_t* end) {
    Parser parser(text, options);
    JsonValue value;
    if (!parser.ParseDocument(value, end))
        return parser.TakeError();
    return value;
}

} // namespace engine
