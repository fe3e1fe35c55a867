/*
 * Pins down what the parser accepts, what it makes of damaged text and where it reports errors.
 * Most tests run a table of small texts through JsonParser::Parse and compare the value or the
 * error with the row. Parsing is strict unless options say otherwise; the last test turns on the
 * tolerant set and checks both what it allows and what it still refuses.
 */
#include "engine/storage/JsonParser.h"

#include <cmath>
#include <gtest/gtest.h>

#include "engine/storage/JsonText.h"

namespace {

using engine::JsonErrorCode;
using engine::JsonParseOptions;
using engine::JsonParser;
using engine::JsonValue;

// A failed parse or another kind of value yields a marker text, so a bad row shows up as a plain
// mismatch and the remaining rows still run.
std::string StringOf(std::string_view json, const JsonParseOptions& options = {}) {
    auto parsed = JsonParser::Parse(json, options);
    EXPECT_TRUE(parsed.Ok()) << json << ": " << (parsed.Ok() ? "" : parsed.Error().Describe());
    if (!parsed || !parsed->IsString())
        return "<not a string>";
    return *parsed->AsString();
}

TEST(JsonParser, StringEscapesSurrogatesAndInvalidUtf8) {
    // Damaged text is repaired with U+FFFD (EF BF BD) and is not an error. E2 82 is a valid start
    // cut short and gives one replacement. C0 can never start a sequence and A0 may not follow ED,
    // so in those rows each byte is replaced on its own: two for C0 AF, three for ED A0 80.
    struct Case {
        const char* json;
        const char* expected;
    } const cases[] = {
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},         // a surrogate pair combines
        {R"("\ud83dx")", "\xEF\xBF\xBDx"},                 // a lone high surrogate
        {R"("\ude00\ud83d")", "\xEF\xBF\xBD\xEF\xBF\xBD"}, // a low one first, then a lone high
        {R"("\ud83d\u0041")", "\xEF\xBF\xBD"
                              "A"}, // high followed by a non-surrogate
        {"\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\"a\xFFz\"", "a\xEF\xBF\xBDz"},                             // a byte that starts nothing
        {"\"\xE2\x82z\"", "\xEF\xBF\xBDz"},                           // a truncated sequence is one replacement
        {"\"\xC0\xAF\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong form
        {"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // an encoded surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringOf(c.json), c.expected) << c.json;
}

TEST(JsonParser, NumbersKeepTextDoubleAndInteger) {
    struct Case {
        const char* json;
        double value;
        // Set only for text written as a whole number that fits 64 bits; "3.0" and "1e2" have none
        // although their values are whole. The two rows around INT64_MAX round to the same double,
        // so this field is what tells them apart.
        std::optional<std::int64_t> integer;
    } const cases[] = {
        {"0", 0, 0},
        {"-12", -12, -12},
        {"9223372036854775807", 9223372036854775807.0, INT64_MAX},
        {"9223372036854775808", 9223372036854775808.0, std::nullopt},
        {"3.0", 3.0, std::nullopt},
        {"1e2", 100.0, std::nullopt},
        {"-0.5E-1", -0.05, std::nullopt},
        {"1e999", HUGE_VAL, std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = JsonParser::Parse(c.json);
        ASSERT_TRUE(parsed.Ok()) << c.json;
        const engine::JsonNumber* n = parsed->AsNumber();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->text, c.json);
        // Too large a number is no error: 1e999 becomes infinity, and its text is still there
        // unchanged.
        EXPECT_EQ(n->value, c.value) << c.json;
        EXPECT_EQ(n->integer, c.integer) << c.json;
    }
}

TEST(JsonParser, ErrorsCarryCodeAndExactPosition) {
    struct Case {
        const char* json;
        JsonErrorCode code;
        // The offset counts bytes from 0, line and column count from 1. In the row with the
        // two-byte character, x is at byte 5 but also in column 5, since the character fills two
        // bytes and one column. An unterminated string is reported at its opening quote, a bad
        // escape at its backslash and a bad number at its first character.
        std::size_t offset;
        int line, column;
    } const cases[] = {
        {"", JsonErrorCode::UnexpectedEnd, 0, 1, 1},
        {"[1,2", JsonErrorCode::UnexpectedEnd, 4, 1, 5},
        {"[1 2]", JsonErrorCode::UnterminatedArray, 3, 1, 4},
        {"{\"a\" 1}", JsonErrorCode::ExpectedNameDelimiter, 5, 1, 6},
        {"{\n  \"a\": 1,\n  b: 2}", JsonErrorCode::ExpectedName, 14, 3, 3},
        {"{\"a\":1 \"b\":2}", JsonErrorCode::UnterminatedObject, 7, 1, 8},
        {"\"\xC3\xA9\" x", JsonErrorCode::TrailingText, 5, 1, 5}, // columns count characters
        {"\"abc", JsonErrorCode::UnterminatedString, 0, 1, 1},
        {"\"a\\qb\"", JsonErrorCode::InvalidEscape, 2, 1, 3},
        {"\"a\\u12\"", JsonErrorCode::InvalidEscape, 2, 1, 3},
        {"\"a\nb\"", JsonErrorCode::ControlCharacter, 2, 1, 3},
        {"[01]", JsonErrorCode::IllegalNumber, 1, 1, 2},
        {"[-]", JsonErrorCode::IllegalNumber, 1, 1, 2},
        {"[1.]", JsonErrorCode::IllegalNumber, 1, 1, 2},
        {"tru", JsonErrorCode::IllegalSequence, 0, 1, 1},
        {"[1,]", JsonErrorCode::IllegalSequence, 3, 1, 4},
        {"// c\n1", JsonErrorCode::IllegalSequence, 0, 1, 1},
        {"[[[[1]]]]", JsonErrorCode::TooDeep, 3, 1, 4}, // with maxDepth 3 below
    };
    for (const Case& c : cases) {
        JsonParseOptions options;
        // The limit is lowered for this row only. Three open arrays are allowed, so the fourth
        // bracket, at offset 3, is the one refused.
        if (std::string_view(c.json) == "[[[[1]]]]")
            options.maxDepth = 3;
        auto parsed = JsonParser::Parse(c.json, options);
        ASSERT_FALSE(parsed.Ok()) << c.json;
        const engine::JsonError& e = parsed.Error();
        EXPECT_EQ(e.code, c.code) << c.json << ": " << e.Describe();
        EXPECT_EQ(e.offset, c.offset) << c.json;
        EXPECT_EQ(e.line, c.line) << c.json;
        EXPECT_EQ(e.column, c.column) << c.json;
    }
}

TEST(JsonParser, ObjectsKeepMemberOrderAndLastDuplicateWins) {
    auto parsed = JsonParser::Parse(R"( {"z":1, "a":[true,false,null], "z":2} )");
    ASSERT_TRUE(parsed.Ok());
    const auto& members = *parsed->AsObject();
    // Both members named "z" are kept and written out again in their places; the duplicate rule
    // applies to Find, which returns the later value, 2.
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first, "z");
    EXPECT_EQ(members[1].first, "a");
    EXPECT_EQ(*parsed->Find("z")->AsNumber()->integer, 2);
    EXPECT_EQ(engine::JsonText::Serialize(*parsed), R"({"z":1,"a":[true,false,null],"z":2})");
}

TEST(JsonParser, TolerantSwitchesForHandWrittenText) {
    const JsonParseOptions tolerant = JsonParseOptions::Tolerant();
    // One text covers comments, unquoted and single-quoted names, trailing commas, a leading plus,
    // NaN and undefined, which reads as null. The line comment ends at the line break, so the list
    // after it is still read.
    const char* text = "/* note */ {isOpened:true, 'name':'it\\'s', // line\n list:[1,2,], n:+3, x:NaN, u:undefined,}";
    auto parsed = JsonParser::Parse(text, tolerant);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().Describe();
    EXPECT_EQ(*parsed->Find("isOpened")->AsBool(), true);
    EXPECT_EQ(*parsed->Find("name")->AsString(), "it's");
    EXPECT_EQ(parsed->Find("list")->AsArray()->size(), 2u);
    EXPECT_EQ(*parsed->Find("n")->AsNumber()->integer, 3);
    EXPECT_TRUE(std::isnan(parsed->Find("x")->AsNumber()->value));
    EXPECT_TRUE(parsed->Find("u")->IsNull());
    EXPECT_FALSE(JsonParser::Parse("{a:1}").Ok()); // strict by default

    EXPECT_EQ(StringOf(R"("\q\0\u12")", tolerant), "qu12");
    std::size_t end = 0;
    ASSERT_TRUE(JsonParser::Parse("[1] trailing", tolerant, &end).Ok());
    // The text after the value is not an error here; end receives the offset just past the closing
    // bracket, 3 for "[1]".
    EXPECT_EQ(end, 3u);
    EXPECT_EQ(JsonParser::Parse("/* open", tolerant).Error().code, JsonErrorCode::UnterminatedComment);
    // A text with no value at all reads as null only when tolerant.
    EXPECT_TRUE(JsonParser::Parse(" /* only a note */ ", tolerant)->IsNull());
    // Strict parsing treats blank text as an error, not as null.
    EXPECT_EQ(JsonParser::Parse("  ").Error().code, JsonErrorCode::UnexpectedEnd);
    // An unquoted name that starts like a literal is that literal, so the name is missing.
    for (const char* text : {"{nullable:1}", "{NaNa:1}", "{Infinity2:1}", "{undefinedX:1}", "{2d:1}"})
        EXPECT_EQ(JsonParser::Parse(text, tolerant).Error().code, JsonErrorCode::ExpectedName) << text;
}

} // namespace
