/*
 * Checks the writing side of JSON: the two ways of escaping a string, and numbers written with as
 * few digits as still read back to the same value. Results are compared with fixed texts and also
 * passed back through the parser, so writer and reader have to agree.
 */
#include "engine/storage/JsonText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/storage/JsonParser.h"

namespace {

using engine::JsonText;

TEST(JsonText, EscapeForms) {
    struct Case {
        const char* text;
        const char* compact;
        // This form leaves only ASCII: U+1F600 lies above FFFF and becomes the pair D83D DE00. It
        // also escapes "<", which the compact form keeps.
        const char* asciiSafe;
    } const cases[] = {
        {"plain", "plain", "plain"},
        {"q\"b\\", "q\\\"b\\\\", "q\\\"b\\\\"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r", "\\b\\t\\n\\f\\r"},
        {"\x01\x1F\x7F", "\\u0001\\u001F\\u007F", "\\u0001\\u001F\\u007F"},
        {"<a>/", "<a>/", "\\u003Ca>/"},
        {"\xC3\xA9\xE2\x80\x99", "\xC3\xA9\xE2\x80\x99", "\\u00E9\\u2019"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "\\uD83D\\uDE00"},
        {"a\xFF", "a\xEF\xBF\xBD", "a\\uFFFD"},
    };
    for (const Case& c : cases) {
        std::string compact, safe;
        JsonText::EscapeCompact(compact, c.text);
        JsonText::EscapeAsciiSafe(safe, c.text);
        EXPECT_EQ(compact, c.compact) << c.text;
        EXPECT_EQ(safe, c.asciiSafe) << c.text;
        // Either form reads back to the (sanitised) text.
        auto back = engine::JsonParser::Parse("\"" + safe + "\"");
        ASSERT_TRUE(back.Ok());
        auto backCompact = engine::JsonParser::Parse("\"" + compact + "\"");
        ASSERT_TRUE(backCompact.Ok());
        // The two results are compared with each other and not with the input, because the row
        // with the byte FF reads back as U+FFFD.
        EXPECT_EQ(*back->AsString(), *backCompact->AsString());
    }
}

TEST(JsonText, ShortestRoundTripNumbers) {
    EXPECT_EQ(JsonText::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(JsonText::FormatFloat(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(JsonText::FormatDouble(0.1), "0.1");
    EXPECT_EQ(JsonText::FormatDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(JsonText::FormatDouble(3.0), "3");
    EXPECT_EQ(JsonText::FormatDouble(1e21), "1e+21");
    // JSON has no form for NaN, so the formatter returns nothing; inside a serialised value a
    // number that is not finite becomes null, as the array below shows.
    EXPECT_EQ(JsonText::FormatDouble(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(JsonText::FormatInt(INT64_MIN), "-9223372036854775808");
    // The first two are the smallest and the largest positive finite double, where lost digits
    // would show as a changed value.
    for (const double v : {5e-324, 1.7976931348623157e308, 123456.789, -2.5e-7}) {
        auto parsed = engine::JsonParser::Parse(JsonText::FormatDouble(v));
        ASSERT_TRUE(parsed.Ok());
        EXPECT_EQ(parsed->AsNumber()->value, v);
    }
    engine::JsonValue array = engine::JsonValue::MakeArray();
    array.Push(std::numeric_limits<double>::infinity());
    array.Push(2.5f);
    EXPECT_EQ(JsonText::Serialize(array), "[null,2.5]");
}

} // namespace
