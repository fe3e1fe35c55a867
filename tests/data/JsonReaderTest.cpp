/*
 * Exercises the JSON reader from text to typed value: loose syntax and unknown members are
 * accepted, while broken syntax, values that do not fit and deep nesting raise exceptions. Syntax
 * faults carry an index into the text, from which line and column are worked out, and conversion
 * faults name the source and target types. Record types describe themselves through JsonFields and
 * enums through a JsonEnumNames specialisation. One test sends records through the writer first,
 * so both directions have to agree on the same field table.
 */
#include "data/JsonReader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/JsonWriter.h"
#include "data/schema/DailyPack.h"
#include "data/schema/GameData.h"
#include "data/schema/Level.h"
#include "data/schema/Package.h"

namespace {

using Data::DailyPackRecord;
using Data::LevelRecord;
using Data::PackageRecord;

TEST(JsonReaderTest, RecordsReadTolerantTextAndKeepWhatItDoesNotName) {
    LevelRecord opened;
    // The expected record differs from a default one by this flag, so a text that was silently
    // skipped would not compare equal.
    opened.isOpened = true;
    const char* levelTexts[] = {
        R"({"isOpened":true})",
        "{isOpened:true,}",
        R"({"isOpened":true,"isCleared":true})",         // a member the record does not have
        R"({"isOpened":true} {"earnedStar":3} garbage)", // only the first value counts
        "{'isOpened' : true, // a note\n}",
        "/* a */ { \"isOpened\" /* b */ : true , \"IsOpened\":false }", // names match exactly
        R"({"earnedStar":null,"isOpened":true})",                       // null gives the zero value
    };
    for (const char* text : levelTexts)
        EXPECT_EQ(JsonReader::Deserialize<LevelRecord>(text), opened) << text;

    const auto daily = JsonReader::Deserialize<DailyPackRecord>(R"(/* note */ {"isCompleted":true})");
    EXPECT_TRUE(daily.isCompleted);
    // A member that the text does not name keeps the value from the record's constructor, here
    // three false entries.
    EXPECT_EQ(daily.isRewardReceived, std::vector<bool>(3, false));

    // A number with a decimal point is still accepted for an integer when its value is whole.
    EXPECT_EQ(JsonReader::Deserialize<PackageRecord>(R"({"lastLevelIndex":3.0})").lastLevelIndex, 3);
    // isLocked starts out true, so it stays true when unnamed and turns false only when the text
    // says so.
    EXPECT_TRUE(JsonReader::Deserialize<PackageRecord>(R"({"isCleared":true})").isLocked);
    EXPECT_FALSE(JsonReader::Deserialize<PackageRecord>(R"({"isLocked":false})").isLocked);
    EXPECT_EQ(JsonReader::Deserialize<std::vector<int>>("[1,2,]"), (std::vector<int>{1, 2}));
    // A text that holds nothing but blanks and comments is not a fault; it gives a default value.
    EXPECT_EQ(JsonReader::Deserialize<LevelRecord>("  // nothing\n"), LevelRecord{});

    JsonReader reader(R"(xx{"clearCount":+4})");
    // Reading starts at index 2, past the xx that would otherwise be illegal, and the leading plus
    // sign is allowed. Afterwards the index stands at the end of the source, which shows that the
    // whole object was consumed.
    EXPECT_EQ(reader.Deserialize<LevelRecord>(2).clearCount, 4);
    EXPECT_EQ(reader.Index(), reader.SourceLength());
}

TEST(JsonReaderTest, EveryRecordReadsBackAsWritten) {
    Data::GameDataRecord game;
    game.setting.isSoundOn = false;
    game.tutorialCleared[3] = true;
    game.lastPlayedTime = "2026-03-01 \xC3\xA9<\xF0\x9F\x98\x80>";
    game.achievedQuestIndices = {101, 203};
    game.receivedGift = {{"05", true}, {"12", false}};
    PackageRecord pack;
    pack.isLocked = false;
    pack.collectCount = {1, 0, 7, 2};
    // Both layouts must read back the same, since the tabs and line breaks of the pretty form
    // carry no meaning.
    for (const bool pretty : {false, true}) {
        JsonWriterSettings settings;
        settings.prettyPrint = pretty;
        std::string gameText, packText;
        JsonWriter(gameText, settings).Write(game);
        JsonWriter(packText, settings).Write(pack);
        EXPECT_EQ(JsonReader::Deserialize<Data::GameDataRecord>(gameText), game) << gameText;
        EXPECT_EQ(JsonReader::Deserialize<PackageRecord>(packText), pack) << packText;
    }
}

TEST(JsonReaderTest, StringsDecodeEscapesSurrogatesAndBadUtf8) {
    const std::pair<const char*, std::string> cases[] = {
        {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {R"("\uD83Dx")", "\xEF\xBF\xBDx"},
        {R"("\uDE00")", "\xEF\xBF\xBD"},
        {"\"a\xFFz\"", "a\xEF\xBF\xBDz"},
        {"'it\\'s'", "it's"},
        {R"("\q\0\u12")", "qu12"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(JsonReader::Deserialize<std::string>(text), expected) << text;
}

TEST(JsonReaderTest, FaultsGiveThePartTextsAndTheirPosition) {
    struct Case {
        const char* text;
        const char* message;
        std::int64_t index;
        int line, column;
    } const cases[] = {
        {"{\"a\":1,\n  9}", "Expected JSON object property name.", 10, 2, 4},
        {"{\"a\" 1}", "Expected JSON object property name delimiter.", 5, 1, 6},
        {"[1 2]", "Unterminated JSON array.", 3, 1, 4},
        {"{\"a\":1 \"b\":2}", "Unterminated JSON object.", 7, 1, 8},
        {"\n\n  \"open", "Unterminated JSON string.", 4, 3, 4},
        {"[1, /* open", "Unterminated comment block.", 4, 1, 5},
        {"[1.]", "Illegal JSON number.", 1, 1, 2},
        {"[1,\n\"\xC3\xA9\",@]", "Illegal JSON sequence.", 9, 2, 6}, // columns count characters
    };
    for (const Case& c : cases) {
        try {
            JsonReader::Deserialize<engine::JsonValue>(c.text);
            // ADD_FAILURE records the fault and lets the remaining cases run, whereas FAIL would
            // leave the whole test.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const JsonDeserializationException& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
            EXPECT_EQ(error.Index(), c.index) << c.text;
            int line = 0, column = 0;
            error.GetLineAndColumn(c.text, line, column);
            EXPECT_EQ(line, c.line) << c.text;
            EXPECT_EQ(column, c.column) << c.text;
        }
    }
}

TEST(JsonReaderTest, NestingDeeperThanTwentyFiveIsRefused) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(JsonReader::Deserialize<engine::JsonValue>(nested(25)));
    try {
        // The first 25 brackets have indices 0 to 24, so the one that goes too deep is reported at
        // index 25.
        JsonReader::Deserialize<engine::JsonValue>(nested(26));
        FAIL() << "read";
    } catch (const JsonDeserializationException& error) {
        EXPECT_STREQ(error.what(), "The maxiumum depth of 25 was exceeded. Check for cycles in object graph.");
        EXPECT_EQ(error.Index(), 25);
    }
}

// One member for each scalar type, so a test can aim a single value at a chosen target. The string
// starts as "ctor" to show whether null really replaces it or just leaves the default in place.
struct Scalars {
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s = "ctor";
    static constexpr std::string_view kJsonTypeName = "Test.Scalars";
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("i8", &Scalars::i8), JsonField("u8", &Scalars::u8),
                               JsonField("i32", &Scalars::i32), JsonField("u32", &Scalars::u32),
                               JsonField("i64", &Scalars::i64), JsonField("u64", &Scalars::u64),
                               JsonField("f", &Scalars::f), JsonField("d", &Scalars::d), JsonField("b", &Scalars::b),
                               JsonField("s", &Scalars::s));
    }
};

TEST(JsonReaderTest, NumbersConvertOnlyWhenTheyFitExactly) {
    const auto read = [](const std::string& member) { return JsonReader::Deserialize<Scalars>("{" + member + "}"); };
    // The value is 2^53, the point beyond which a double can no longer hold every integer. The
    // next line passes 2^53 + 1 in quotes, and it must arrive without losing its last digit.
    EXPECT_EQ(read(R"("i64":9007199254740992)").i64, 9007199254740992);
    EXPECT_EQ(read(R"("i64":"9007199254740993")").i64, 9007199254740993);
    EXPECT_EQ(read(R"("i64":-9223372036854775808)").i64, std::numeric_limits<std::int64_t>::min());
    // The largest unsigned value has no exact double, so this passes only if the digits are read
    // as an integer.
    EXPECT_EQ(read(R"("u64":18446744073709551615)").u64, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(read(R"("i32":1e2)").i32, 100);
    // Blanks around a number inside quotes are ignored.
    EXPECT_EQ(read(R"("i8":" -128 ")").i8, -128);
    EXPECT_EQ(read(R"("u32":4294967295)").u32, 4294967295u);
    EXPECT_EQ(read(R"("f":0.1)").f, 0.1f);
    EXPECT_TRUE(std::isnan(read(R"("d":NaN)").d));
    EXPECT_EQ(read(R"("d":-Infinity)").d, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(read(R"("d":"2.5")").d, 2.5);
    EXPECT_TRUE(read(R"("b":"True")").b);
    // Null empties the string instead of keeping "ctor", and undefined gives zero in the same way.
    EXPECT_EQ(read(R"("s":null)").s, "");
    EXPECT_EQ(read(R"("i32":undefined)").i32, 0);

    // The source type in each message is the one the literal was read as: 128 is int32, 2147483648
    // is int64, and 9223372036854775808, one past the largest int64, is double. Nothing is
    // rounded, clamped or wrapped to make it fit, and neither true nor 1 crosses between bool and
    // number.
    const std::pair<const char*, const char*> refused[] = {
        {R"("i32":3.5)", "Error converting double to int32"},
        {R"("i8":128)", "Error converting int32 to int8"},
        {R"("u8":-1)", "Error converting int32 to uint8"},
        {R"("i32":2147483648)", "Error converting int64 to int32"},
        {R"("i64":9223372036854775808)", "Error converting double to int64"},
        {R"("u64":18446744073709551616)", "Error converting double to uint64"},
        {R"("i32":"x")", "Error converting string to int32"},
        {R"("i32":true)", "Error converting bool to int32"},
        {R"("i32":NaN)", "Error converting double to int32"},
        {R"("b":1)", "Error converting int32 to bool"},
        {R"("s":5)", "Error converting int32 to string"},
        {R"("s":[])", "Error converting array to string"},
    };
    for (const auto& [member, message] : refused) {
        try {
            read(member);
            ADD_FAILURE() << "read: " << member;
        } catch (const JsonTypeCoercionException& error) {
            EXPECT_STREQ(error.what(), message) << member;
        }
    }
    // Well-formed text of the wrong shape, a list for a record or an object for a list, is a
    // conversion fault and not a syntax fault.
    EXPECT_THROW(JsonReader::Deserialize<LevelRecord>("[]"), JsonTypeCoercionException);
    EXPECT_THROW(JsonReader::Deserialize<std::vector<int>>("{}"), JsonTypeCoercionException);

    JsonReaderSettings strict;
    // With this switch off, null is refused for a number where the default settings would give
    // zero.
    strict.Coercion.allowNullValueTypes = false;
    try {
        JsonReader(R"({"i32":null})", strict).Deserialize<Scalars>();
        FAIL() << "read";
    } catch (const JsonTypeCoercionException& error) {
        EXPECT_STREQ(error.what(), "int32 does not accept null as a value");
    }
}

// The anonymous namespace makes this type local to the file, so its JsonEnumNames specialisation
// does not clash with the one for the Sides in the writer tests.
enum class Sides : unsigned { NONE = 0, LEFT = 1, RIGHT = 2, TOP = 4 };

} // namespace

// A specialisation has to be declared in the namespace of its template and before its first use,
// which is why the anonymous namespace is closed around it.
template <> struct JsonEnumNames<Sides> {
    static constexpr std::string_view kTypeName = "Test.Sides";
    static constexpr bool kFlags = true;
    static constexpr std::array<std::pair<Sides, std::string_view>, 4> kNames{
        {{Sides::NONE, "NONE"}, {Sides::LEFT, "LEFT"}, {Sides::RIGHT, "RIGHT"}, {Sides::TOP, "TOP"}}};
};

namespace {

TEST(JsonReaderTest, DatesEnumsAndUntypedValues) {
    const auto utc = JsonReader::Deserialize<engine::DateTime>(R"(" 2026-03-01T09:30:00Z ")");
    EXPECT_EQ(utc.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(utc, engine::DateTime(2026, 3, 1, 9, 30, 0, engine::DateTimeKind::Utc));
    const auto plain = JsonReader::Deserialize<engine::DateTime>(R"("2026-03-01T09:30:00")");
    EXPECT_EQ(plain.Kind(), engine::DateTimeKind::Unspecified);
    // Equality looks at the time and not at the kind: one value is Utc and the other Unspecified,
    // yet they compare equal.
    EXPECT_EQ(plain, utc);
    EXPECT_THROW(JsonReader::Deserialize<engine::DateTime>(R"("yesterday")"), JsonTypeCoercionException);

    // Flag names are split at the commas and combined, so LEFT (1) and TOP (4) give 5. A number,
    // bare or in quotes, is taken as the combined value directly.
    EXPECT_EQ(JsonReader::Deserialize<Sides>(R"("LEFT, TOP")"), static_cast<Sides>(5));
    EXPECT_EQ(JsonReader::Deserialize<Sides>(R"("RIGHT")"), Sides::RIGHT);
    EXPECT_EQ(JsonReader::Deserialize<Sides>("6"), static_cast<Sides>(6));
    EXPECT_EQ(JsonReader::Deserialize<Sides>(R"("6")"), static_cast<Sides>(6));
    try {
        // One unknown name spoils the whole list; LEFT is not kept on its own. The message takes
        // the type's name from kTypeName.
        JsonReader::Deserialize<Sides>(R"("LEFT, BOTTOM")");
        FAIL() << "read";
    } catch (const JsonTypeCoercionException& error) {
        EXPECT_STREQ(error.what(), "Error converting string to Test.Sides");
    }

    JsonReader reader(R"({"day":{"a":1,"b":[true,"x"],"a":2.5},"n":null})");
    const engine::JsonValue value = reader.Deserialize();
    ASSERT_TRUE(value.IsObject());
    // The member a occurs twice in the object, first as 1 and then as 2.5, and the later one wins.
    // The map below follows the same rule.
    EXPECT_EQ(value.Find("day")->Find("a")->AsNumber()->value, 2.5);
    EXPECT_TRUE(value.Find("n")->IsNull());
    const auto map = JsonReader::Deserialize<std::map<std::string, engine::JsonValue>>(R"({"a":1,"a":"two"})");
    EXPECT_EQ(*map.at("a").AsString(), "two");
}

} // namespace
