/*
 * Tests composite formatting, where items such as {0:n0} are replaced by arguments, and
 * upper-casing of text. One table runs number patterns through the integer, float and double
 * paths; further tests cover the layout of items and what happens to bad ones. A bad item does not
 * stop the formatting: it is logged as an error and the rest of the text is still produced.
 */
#include "engine/text/TextFormat.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::TextFormat;

struct NumberCase {
    const char* format;
    // Holds the integers of the table too, which works because each of them is below 2^53 and so
    // exact in a double.
    double value;
    // Takes precedence over asFloat; with both false the value is passed as a double.
    bool asInt; // format the value as a 64-bit integer
    bool asFloat;
    const char* expected;
};

TEST(TextFormat, NumbersInTheFixedCulture) {
    // Padding counts digits only, so -5 with D2 is -05. A comma at the end of a pattern divides by
    // 1,000: 1234567 becomes 1234.567 and rounds to 1,235. A percent sign multiplies by 100.
    const NumberCase cases[] = {
        {"{0:n0}", 12345, true, false, "12,345"},
        {"{0:n0}", -1234567, true, false, "-1,234,567"},
        {"{0:n0}", 999, true, false, "999"},
        {"{0:n0}", 1234.5, false, false, "1,235"},
        {"{0:N2}", 1234.5, false, false, "1,234.50"},
        {"{0:00}", 7, true, false, "07"},
        {"{0:00}", 123, true, false, "123"},
        {"{0:D2}", 5, true, false, "05"},
        {"{0:D2}", -5, true, false, "-05"},
        {"{0:d}", 42, true, false, "42"},
        {"{0:0,00}", 1234, true, false, "1,234"},
        {"{0:0,00}", 1234567, true, false, "1,234,567"},
        {"{0:#,##0}", 12, true, false, "12"},
        {"{0:f1}", 1.5, false, true, "1.5"},
        {"{0:f1}", 12.345, false, true, "12.3"},
        {"{0:f1}", 0.25, false, true, "0.3"},    // half away from zero
        {"{0:F2}", 2.675, false, false, "2.68"}, // on the shortest digits, not the binary value
        {"{0:f1}", -0.04, false, false, "0.0"},  // no negative zero
        {"{0:0.##}", 1, true, false, "1"},
        {"{0:0.##}", 1.256, false, false, "1.26"},
        {"{0:0%}", 0.5, false, false, "50%"},
        {"{0:#,##0,}", 1234567, true, false, "1,235"},
        {"{0}", 0.1, false, true, "0.1"},
        {"{0}", 1e20, false, false, "1E+20"},
        {"{0}", 1234567890123, true, false, "1234567890123"},
        {"{0:X4}", 255, true, false, "00FF"},
        {"{0:E2}", 12345, false, false, "1.23E+004"},
        {"{0}K", 1.5, false, true, "1.5K"},
    };
    // The argument's type matters, not just its value: 0.1 as a float prints as 0.1, but the same
    // float widened to double would need many more digits.
    for (const NumberCase& c : cases) {
        std::string got;
        if (c.asInt)
            got = TextFormat::Format(c.format, static_cast<long long>(c.value));
        else if (c.asFloat)
            got = TextFormat::Format(c.format, static_cast<float>(c.value));
        else
            got = TextFormat::Format(c.format, c.value);
        EXPECT_EQ(got, c.expected) << c.format << " of " << c.value;
    }
}

TEST(TextFormat, CompositeItems) {
    EXPECT_EQ(TextFormat::Format("{0:00}:{1:00}:{2:00}", 5, 7, 59), "05:07:59");
    EXPECT_EQ(TextFormat::Format("{1}_{0}_{1}", "a", 2), "2_a_2");
    // Doubled braces are literal ones, so the outer pairs print { and } around the item.
    EXPECT_EQ(TextFormat::Format("{{{0}}}", 3), "{3}");
    // The number after the comma is a minimum width; a positive one aligns right, a negative one
    // left.
    EXPECT_EQ(TextFormat::Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(TextFormat::Format("{0} {1}", true, std::string("x")), "True x");
    EXPECT_EQ(TextFormat::Format("{0}：{1}", "类型", 4), "类型：4");
}

TEST(TextFormat, BadItemsAreLoggedAndKeptAsWritten) {
    engine::Log::SetEchoToStderr(false);
    int errors = 0;
    // The handler refers to the local counter, so it must be unsubscribed before the test returns.
    const int token = engine::Log::Subscribe(
        [&](engine::LogLevel level, std::string_view) { errors += level == engine::LogLevel::Error; });
    EXPECT_EQ(TextFormat::Format("a{1}b", 1), "a{1}b");
    EXPECT_EQ(TextFormat::Format("a{x}b{0", 1), "a{x}b{0");
    EXPECT_EQ(TextFormat::Format("{0:D2}", 1.5), "1.5"); // D applies to integers only
    // One error for {1}, which has no argument, one each for {x} and the unclosed {0, and one for
    // D2 on a double.
    EXPECT_EQ(errors, 4);
    engine::Log::Unsubscribe(token);
    engine::Log::Reset();
}

TEST(TextFormatUpperTest, OnlyAsciiLettersChange) {
    // In UTF-8 the bytes of other characters are all 0x80 or above, so changing a to z byte by
    // byte cannot damage them.
    EXPECT_EQ(engine::TextFormat::ToUpper("Network error\nunable 2 connect!"), "NETWORK ERROR\nUNABLE 2 CONNECT!");
    // Letters of other scripts and accented ones pass byte for byte.
    EXPECT_EQ(engine::TextFormat::ToUpper("日期 café"), "日期 CAFé");
    EXPECT_EQ(engine::TextFormat::ToUpper(""), "");
}

} // namespace
