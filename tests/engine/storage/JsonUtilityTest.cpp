/*
 * Checks the mapping between structs and JSON text. A struct takes part by offering Fields(), a
 * tuple pairing names with member pointers; writing follows that list, and reading looks up its
 * names and leaves a member alone when the text has nothing fitting for it. Only text that does
 * not parse, or whose top level is not an object, is an error.
 */
#include "engine/storage/JsonUtility.h"

#include <gtest/gtest.h>

namespace {

using engine::JsonMember;
using engine::JsonUtility;

// Enums are written as their number, so Blue appears as 2; the gap before it makes sure the value
// is written and not the position.
enum class Tint { Red = 0, Blue = 2 };

struct Setting {
    bool isMusicOn = true;
    float volume = 0.5f;
    // The pair of name and pointer is what ties a member to the text: one that is not listed here
    // is neither written nor read.
    static constexpr auto Fields() {
        return std::make_tuple(JsonMember("isMusicOn", &Setting::isMusicOn), JsonMember("volume", &Setting::volume));
    }
};

struct Item {
    std::string id;
    int count = 0;
    static constexpr auto Fields() {
        return std::make_tuple(JsonMember("id", &Item::id), JsonMember("count", &Item::count));
    }
};

// Declared in an order unlike the alphabet, to show the text follows the field list.
struct Profile {
    std::string zName = "none";
    Setting setting;
    std::vector<Item> items;
    // The elements of a vector<bool> are proxies and not real bool references, so this member
    // covers a case that the vector of items does not.
    std::vector<bool> flags = {false, false};
    Tint tint = Tint::Red;
    std::int64_t big = 0;
    double ratio = 0;
    static constexpr auto Fields() {
        return std::make_tuple(JsonMember("zName", &Profile::zName), JsonMember("setting", &Profile::setting),
                               JsonMember("items", &Profile::items), JsonMember("flags", &Profile::flags),
                               JsonMember("tint", &Profile::tint), JsonMember("big", &Profile::big),
                               JsonMember("ratio", &Profile::ratio));
    }
};

TEST(JsonUtility, WritesCompactTextInDeclarationOrder) {
    Profile p;
    p.zName = "Mo \"K\"\n";
    p.items = {{"coin", 3}, {"heart", 0}};
    p.tint = Tint::Blue;
    p.big = 9007199254740993; // above 2^53: integers are written exactly
    p.ratio = 0.1;
    EXPECT_EQ(JsonUtility::ToJson(p),
              R"({"zName":"Mo \"K\"\n","setting":{"isMusicOn":true,"volume":0.5},"items":[{"id":"coin","count":3},)"
              R"({"id":"heart","count":0}],"flags":[false,false],"tint":2,"big":9007199254740993,"ratio":0.1})");
    EXPECT_EQ(JsonUtility::ToJson(Item{}), R"({"id":"","count":0})");
}

TEST(JsonUtility, ReadsRoundTripNestedMissingAndUnknownMembers) {
    Profile p;
    p.items = {{"coin", 7}};
    p.setting.volume = 0.25f;
    p.big = -5;
    const auto back = JsonUtility::FromJson<Profile>(JsonUtility::ToJson(p));
    ASSERT_TRUE(back.Ok());
    // The structs define no equality, so the two texts are compared instead.
    EXPECT_EQ(JsonUtility::ToJson(*back), JsonUtility::ToJson(p));

    // Missing members keep their defaults; unknown ones are skipped; names are exact.
    const auto partial =
        JsonUtility::FromJson<Profile>(R"({"setting":{"volume":1},"unknown":{"deep":[1,2]},"ZNAME":"x","count":4})");
    ASSERT_TRUE(partial.Ok());
    EXPECT_EQ(partial->zName, "none");
    EXPECT_TRUE(partial->setting.isMusicOn);
    // The text says 1 without a fraction, and a float member accepts it.
    EXPECT_EQ(partial->setting.volume, 1.0f);
    EXPECT_EQ(partial->flags.size(), 2u);
}

TEST(JsonUtility, WrongKindsKeepDefaults) {
    const auto p = JsonUtility::FromJson<Profile>(
        R"({"zName":5,"setting":[],"items":[{"id":"a","count":3.0},{"count":2.5},7],"big":1e3,"tint":"Blue"})");
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(p->zName, "none");
    EXPECT_TRUE(p->setting.isMusicOn);
    // The element 7 is no object but still takes its place, so later elements would not shift.
    ASSERT_EQ(p->items.size(), 3u);
    EXPECT_EQ(p->items[0].count, 3); // an integral number reads into an int
    EXPECT_EQ(p->items[1].count, 0); // a fraction does not
    EXPECT_EQ(p->items[2].id, "");   // an element of the wrong kind is a default element
    // 1e3 has an exponent but a whole value, so the integer member takes it.
    EXPECT_EQ(p->big, 1000);
    // Enum names are not looked up: "Blue" is a string where a number is needed, so the default
    // stays.
    EXPECT_EQ(p->tint, Tint::Red);

    const auto overflow = JsonUtility::FromJson<Item>(R"({"count":3000000000})");
    ASSERT_TRUE(overflow.Ok());
    // 3000000000 is above the largest 32-bit int, 2147483647; the member keeps its default and
    // does not wrap to a negative number.
    EXPECT_EQ(overflow->count, 0);
}

TEST(JsonUtility, TextThatIsNotAnObjectIsAnError) {
    // The text is valid JSON, so this error comes from the mapping and not from the parser.
    EXPECT_EQ(JsonUtility::FromJson<Item>("[1]").Error().code, engine::JsonErrorCode::TypeMismatch);
    const auto bad = JsonUtility::FromJson<Item>(R"({"id":"a",})");
    ASSERT_FALSE(bad.Ok());
    // The comma is at offset 9; the error points to the brace at 10, where a name should follow.
    EXPECT_EQ(bad.Error().offset, 10u);

    Item kept{"keep", 9};
    // A failed parse leaves the target as it was. A good one changes only the members it names, so
    // id survives the call below.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite("nope", kept));
    EXPECT_EQ(kept.id, "keep");
    EXPECT_TRUE(JsonUtility::FromJsonOverwrite(R"({"count":1})", kept));
    EXPECT_EQ(kept.id, "keep");
    EXPECT_EQ(kept.count, 1);
}

} // namespace
