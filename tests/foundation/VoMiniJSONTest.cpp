/*
 * Checks that records and lists of records turn into JSON text and back, with a list standing as a
 * bare array at the top. A read answers in two layers: the result tells whether the text had the
 * expected kind, and the optional inside it tells whether that was a value or null.
 */
#include "foundation/VoMiniJSON.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Entry {
    std::string id;
    int count = 0;
    static constexpr auto Fields() {
        return std::make_tuple(engine::JsonMember("id", &Entry::id), engine::JsonMember("count", &Entry::count));
    }
    bool operator==(const Entry&) const = default;
};

using Entries = std::vector<Entry>;

TEST(VoMiniJSONTest, ListsTravelAsBareArraysBothWays) {
    const struct {
        Entries value;
        std::string text;
    } cases[] = {
        {{}, "[]"},
        {{{"coin", 5}}, R"([{"id":"coin","count":5}])"},
        {{{"a\"b", -1}, {"", 2147483647}}, R"([{"id":"a\"b","count":-1},{"id":"","count":2147483647}])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoMiniJSON::ToJson(c.value), c.text);
        auto read = VoMiniJSON::FromJson<Entries>(c.text);
        ASSERT_TRUE(read.Ok()) << c.text;
        ASSERT_TRUE(read->has_value());
        // The first star opens the result and the second the optional, so both are asserted
        // beforehand.
        EXPECT_EQ(**read, c.value) << c.text;
    }
    EXPECT_EQ(VoMiniJSON::ToJson(std::vector<int>{1, 2}), "[1,2]");
}

TEST(VoMiniJSONTest, NullIsAnAbsentRecordOrList) {
    EXPECT_EQ(VoMiniJSON::ToJson(std::optional<Entry>{}), "null");
    EXPECT_EQ(VoMiniJSON::ToJson(std::optional<Entries>{}), "null");
    EXPECT_EQ(VoMiniJSON::ToJson(std::optional<Entry>(Entry{"x", 1})), R"({"id":"x","count":1})");

    auto record = VoMiniJSON::FromJson<Entry>("null");
    ASSERT_TRUE(record.Ok());
    EXPECT_FALSE(record->has_value());
    auto list = VoMiniJSON::FromJson<Entries>("null");
    ASSERT_TRUE(list.Ok());
    EXPECT_FALSE(list->has_value());

    auto plain = VoMiniJSON::FromJson<Entry>(R"({"count":3})");
    ASSERT_TRUE(plain.Ok() && plain->has_value());
    // A field missing from the text keeps its default, here an empty id.
    EXPECT_EQ(**plain, (Entry{"", 3}));
}

TEST(VoMiniJSONTest, TextThatIsNotTheExpectedKindIsAnError) {
    // The entry that closes its array early would look balanced once wrapped in an object, so it
    // must be refused as it stands.
    for (const char* text : {"", "{\"id\":\"coin\"}", "5", "\"[]\"", "[{\"id\":1}", "[1]}, {\"x\":1", " null"}) {
        EXPECT_FALSE(VoMiniJSON::FromJson<Entries>(text).Ok()) << text;
    }
    for (const char* text : {"[]", "{", "7"}) {
        EXPECT_FALSE(VoMiniJSON::FromJson<Entry>(text).Ok()) << text;
    }
    // The error points into the caller's text, not the wrapped one.
    auto bad = VoMiniJSON::FromJson<Entries>("[1,]");
    ASSERT_FALSE(bad.Ok());
    // The closing bracket is the fault: it is at offset 3 counted from zero, and column 4 counted
    // from one.
    EXPECT_EQ(bad.Error().offset, 3u);
    EXPECT_EQ(bad.Error().column, 4);
}

} // namespace
