/*
 * Compares the JSON writer's output character for character, compact and indented, for records,
 * strings, numbers, dates, enums and containers. The writer goes through a type's JsonFields table
 * in order, leaves out absent members and empty strings, and counts the nesting as it descends. It
 * also keeps a stack of path names and stores the joined path in the key of context holders, so
 * writing can change the objects it is given. Too much nesting or a holder without a key raises
 * JsonSerializationException.
 */
#include "data/JsonWriter.h"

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

#include "data/schema/Character.h"
#include "data/schema/CharacterItem.h"
#include "data/schema/DailyPack.h"
#include "data/schema/GameData.h"
#include "data/schema/Level.h"
#include "data/schema/Package.h"

namespace {

// The writer fills the caller's string, so the string is declared first and outlives it. Without
// line breaks and tabs the expected texts fit in short literals.
std::string Compact(const auto& value) {
    JsonWriterSettings settings;
    settings.prettyPrint = false;
    std::string text;
    JsonWriter writer(text, settings);
    writer.Write(value);
    return text;
}

struct WalletEntry {
    std::string id;
    int count = 0;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("id", &WalletEntry::id), JsonField("count", &WalletEntry::count));
    }
};

TEST(JsonWriterTest, NewRecordsAndTheFirstWalletAreWrittenExactly) {
    Data::GameDataRecord gameData;
    // Zero, false and -1 are written out in full; being equal to the default is no reason to leave
    // a member out.
    EXPECT_EQ(Compact(Data::LevelRecord{}),
              R"({"isOpened":false,"earnedStar":0,"bestScore":0,"clearCount":0,"continueCount":0})");
    EXPECT_EQ(Compact(Data::PackageRecord{}),
              R"({"lastLevelIndex":0,"isCleared":false,"isLocked":true,"collectCount":[0,0,0,0],)"
              R"("hasRewardReceived":false})");
    EXPECT_EQ(Compact(Data::DailyPackRecord{}), R"({"isCompleted":false,"isRewardReceived":[false,false,false]})");
    EXPECT_EQ(Compact(Data::CharacterItemRecord{}), R"({"isCollected":false})");
    EXPECT_EQ(Compact(Data::CharacterRecord{}), R"({"isWearSetItem":false,"setItemIndex":-1,"headAcc":-1,)"
                                                R"("faceAcc":-1,"bodyCloth":-1,"bodyAcc":-1})");
    // Empty lists and the empty map appear as [] and {}, unlike an empty string, which would drop
    // its member.
    EXPECT_EQ(Compact(gameData),
              R"({"setting":{"isMusicOn":true,"isSoundOn":true,"isNotificationOn":true,"isAutoZoomOn":true},)"
              R"("dailyRewardReceived":[false,false,false,false,false,false,false],)"
              R"("tutorialCleared":[false,false,false,false,false,false,false,false,false,false],"isRated":false,)"
              R"("isFirstCollectionScene":true,"isFirstDailyScene":true,"lastUpdateVersion":"Installed",)"
              R"("lastPlayedPack":0,"achievedQuestIndices":[],"receivedQuestReward":[],"receivedGift":{}})");
    // Map keys become member names just as they are, blanks included.
    gameData.receivedGift["some key"] = true;
    EXPECT_NE(Compact(gameData).find(R"("receivedGift":{"some key":true})"), std::string::npos);

    std::vector<WalletEntry> wallet;
    for (const char* id : {"coin", "hint", "shuffle", "bomb", "timer", "heart"})
        wallet.push_back({id, 0});
    EXPECT_EQ(Compact(wallet), R"([{"id":"coin","count":0},{"id":"hint","count":0},{"id":"shuffle","count":0},)"
                               R"({"id":"bomb","count":0},{"id":"timer","count":0},{"id":"heart","count":0}])");
}

// Mixes plain values, a filled list, a filled map and an empty list, so one value shows how each
// kind is laid out.
struct Alarm {
    int index = 0;
    std::string title;
    std::vector<int> days;
    std::map<std::string, bool> flags;
    std::vector<int> none;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("index", &Alarm::index), JsonField("title", &Alarm::title),
                               JsonField("days", &Alarm::days), JsonField("flags", &Alarm::flags),
                               JsonField("none", &Alarm::none));
    }
};

TEST(JsonWriterTest, PrettyTextPutsNestedValuesOnTheirOwnLines) {
    // A list or map inside a record starts on its own line, one tab deeper than its name, and the
    // name keeps the blank after its colon. The records, being list elements, get no such extra
    // step. Empty containers stay on one line as [] or {}. The second alarm has an empty title, so
    // its title line is missing altogether.
    const std::vector<Alarm> alarms{{7, "Hearts", {1, 2}, {{"on", true}}, {}}, {}};
    EXPECT_EQ(JsonWriter::Serialize(alarms), "[\n"
                                             "\t{\n"
                                             "\t\t\"index\": 7,\n"
                                             "\t\t\"title\": \"Hearts\",\n"
                                             "\t\t\"days\": \n"
                                             "\t\t\t[\n"
                                             "\t\t\t\t1,\n"
                                             "\t\t\t\t2\n"
                                             "\t\t\t],\n"
                                             "\t\t\"flags\": \n"
                                             "\t\t\t{\n"
                                             "\t\t\t\t\"on\": true\n"
                                             "\t\t\t},\n"
                                             "\t\t\"none\": \n"
                                             "\t\t\t[]\n"
                                             "\t},\n"
                                             "\t{\n"
                                             "\t\t\"index\": 0,\n"
                                             "\t\t\"days\": \n"
                                             "\t\t\t[],\n"
                                             "\t\t\"flags\": \n"
                                             "\t\t\t{},\n"
                                             "\t\t\"none\": \n"
                                             "\t\t\t[]\n"
                                             "\t}\n"
                                             "]");
}

TEST(JsonWriterTest, StringsEscapeControlsMarkupAndEverythingBeyondAscii) {
    // Only the less-than sign of the markup pair is escaped, and the slash stays as it is.
    // Characters beyond 16 bits are split in two: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits
    // 0x3D give D83D and whose lower ten bits 0x200 give DE00. A byte that is not valid UTF-8 is
    // written as U+FFFD, so the original byte cannot be read back.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ~ text/", R"("plain ~ text/")"},
        {"\xC3\xA9", R"("\u00E9")"},
        {"<b>", R"("\u003Cb>")"},
        {"\x7F", R"("\u007F")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        {"q\"b\\", R"("q\"b\\")"},
        {"\b\t\n\f\r\x01", R"("\b\t\n\f\r\u0001")"},
        {"a\xFFz", R"("a\uFFFDz")"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Compact(value), expected) << expected;
}

TEST(JsonWriterTest, NumbersKeepTheirExactValue) {
    // Up to 2^53 a double holds every integer exactly. One step further it does not, so the writer
    // puts the digits in quotes to keep them whole for readers that parse numbers as doubles.
    constexpr std::int64_t kTwo53 = std::int64_t{1} << 53;
    EXPECT_EQ(Compact(kTwo53), "9007199254740992");
    EXPECT_EQ(Compact(kTwo53 + 1), "\"9007199254740993\"");
    EXPECT_EQ(Compact(-kTwo53 - 1), "\"-9007199254740993\"");
    EXPECT_EQ(Compact(std::numeric_limits<std::int64_t>::max()), "\"9223372036854775807\"");
    // The smallest value is -2^63, a power of two that a double holds exactly, so it stays a bare
    // number. The largest, 2^63 - 1, is not exact and gets quotes.
    EXPECT_EQ(Compact(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(Compact(std::numeric_limits<std::uint64_t>::max()), "\"18446744073709551615\"");
    // The 8-bit types are character types in C++, so this makes sure they come out as numbers and
    // not as letters.
    EXPECT_EQ(Compact(std::uint8_t{255}), "255");
    EXPECT_EQ(Compact(std::int8_t{-128}), "-128");
    // The float is printed with the shortest digits that identify it as a float; widened to double
    // first, it would read 0.10000000149011612.
    EXPECT_EQ(Compact(0.1f), "0.1");
    EXPECT_EQ(Compact(0.1), "0.1");
    // JSON has no literal for NaN or infinity, so both turn into null and their difference is
    // lost.
    EXPECT_EQ(Compact(std::vector<double>{std::nan(""), -std::numeric_limits<double>::infinity(), 1e21}),
              "[null,null,1e+21]");
}

struct Dated {
    engine::DateTime when;
    static constexpr auto JsonFields() { return std::make_tuple(JsonField("when", &Dated::when)); }
};

TEST(JsonWriterTest, DatesCarryTheirKind) {
    const engine::DateTime utc(2026, 3, 1, 9, 30, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(Compact(utc), "\"2026-03-01T09:30:00Z\"");
    // A local time is converted back to UTC before it is written, so the text does not depend on
    // the time zone of the machine. An unspecified time, as in the next line, is written unchanged
    // and without the Z.
    EXPECT_EQ(Compact(utc.ToLocalTime()), "\"2026-03-01T09:30:00Z\"");
    EXPECT_EQ(Compact(engine::DateTime(2026, 3, 1, 9, 30, 0)), "\"2026-03-01T09:30:00\"");

    JsonWriterSettings settings;
    settings.prettyPrint = false;
    // When this callback is set, it replaces the normal date text. It writes through the same
    // writer, so the 42 ticks land as a bare number in the place of the member's value.
    settings.dateTimeSerializer = [](JsonWriter& writer, const engine::DateTime& date) { writer.Write(date.Ticks()); };
    std::string text;
    JsonWriter(text, settings).Write(Dated{engine::DateTime(42)});
    EXPECT_EQ(text, R"({"when":42})");
}

enum class Mood { CALM = 0, ANGRY = 1 };
enum class Sides : unsigned { NONE = 0, LEFT = 1, RIGHT = 2, TOP = 4 };
// This enum gets no JsonEnumNames specialisation, which makes the writer fall back to the bare
// number.
enum class Raw { A = 3 };

} // namespace

// Without kFlags a value has to match one entry exactly to be written by name.
template <> struct JsonEnumNames<Mood> {
    static constexpr std::array<std::pair<Mood, std::string_view>, 2> kNames{
        {{Mood::CALM, "CALM"}, {Mood::ANGRY, "ANGRY"}}};
};
template <> struct JsonEnumNames<Sides> {
    static constexpr bool kFlags = true;
    // TOP stands before LEFT here, yet the expected text for 5 is "LEFT, TOP": the order in the
    // output does not follow this table.
    static constexpr std::array<std::pair<Sides, std::string_view>, 4> kNames{
        {{Sides::NONE, "NONE"}, {Sides::TOP, "TOP"}, {Sides::LEFT, "LEFT"}, {Sides::RIGHT, "RIGHT"}}};
};

namespace {

TEST(JsonWriterTest, EnumerationsByNameFlagsJoinedOthersByNumber) {
    EXPECT_EQ(Compact(Mood::ANGRY), "\"ANGRY\"");
    // A value without a name is still written, as its number in quotes, and the reader accepts
    // that form for enums.
    EXPECT_EQ(Compact(static_cast<Mood>(9)), "\"9\"");
    EXPECT_EQ(Compact(Sides::NONE), "\"NONE\"");
    EXPECT_EQ(Compact(static_cast<Sides>(5)), "\"LEFT, TOP\"");
    // 9 is 8 + 1, and no name covers the bit 8. The whole value is then written as a number, so
    // the unnamed bit is not lost behind a lone LEFT.
    EXPECT_EQ(Compact(static_cast<Sides>(9)), "\"9\"");
    EXPECT_EQ(Compact(Raw::A), "3");
}

// Holds each way a member can have nothing to show: an unset optional, a null pointer and an empty
// string, next to an optional that is set to an empty list. Two further entries reuse members to
// show that the table, and not the struct, decides what is written and under which name.
struct Optionals {
    std::optional<std::vector<int>> absent;
    std::optional<std::vector<int>> empty = std::vector<int>{};
    std::unique_ptr<Data::Setting> none;
    std::string blank;
    engine::JsonValue untyped = engine::JsonValue(engine::JsonValue::Object{{"n", 2.5}, {"l", engine::JsonValue()}});
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("absent", &Optionals::absent), JsonField("empty", &Optionals::empty),
                               JsonField("none", &Optionals::none), JsonField("blank", &Optionals::blank),
                               JsonField("untyped", &Optionals::untyped),
                               JsonField("ignored", &Optionals::blank).Ignored(),
                               JsonField("renamed", &Optionals::empty).Named("other"));
    }
};

TEST(JsonWriterTest, AbsentValuesAndEmptyStringsAreLeftOutButEmptyListsAreNot) {
    // The list behind "empty" appears again as "other", through the renamed entry. The null inside
    // the untyped object is kept, because there it is a value of its own and not an absent member.
    EXPECT_EQ(Compact(Optionals{}), R"({"empty":[],"untyped":{"n":2.5,"l":null},"other":[]})");
}

// Points to its own type, so a chain of any length can be built to reach the nesting limit.
struct Deep {
    std::unique_ptr<Deep> next;
    static constexpr auto JsonFields() { return std::make_tuple(JsonField("next", &Deep::next)); }
};

TEST(JsonWriterTest, NestingBeyondTheLimitIsRefused) {
    // A member's object counts two levels: the top object and twelve nested ones make 25.
    const auto chain = [](int nested) {
        Deep top;
        Deep* at = &top;
        for (int i = 0; i < nested; ++i) {
            at->next = std::make_unique<Deep>();
            at = at->next.get();
        }
        return top;
    };
    EXPECT_NO_THROW(Compact(chain(12)));
    try {
        // Thirteen nested objects come to 1 + 2 * 13 = 27 levels, which is past the limit.
        Compact(chain(13));
        FAIL() << "written";
    } catch (const JsonSerializationException& error) {
        EXPECT_STREQ(error.what(), "The maxiumum depth of 25 was exceeded. Check for cycles in object graph.");
    }
    // The outer list uses up the single level allowed, so the inner list is refused even though it
    // is empty.
    std::vector<std::vector<int>> lists(1);
    JsonWriterSettings shallow;
    shallow.maxDepth = 1;
    std::string text;
    EXPECT_THROW(JsonWriter(text, shallow).Write(lists), JsonSerializationException);
}

// The key field is marked as the array key, so inside a list a shelf adds its own key to the path.
// The items and the game sit behind pointers and are context holders, whose keys the writer fills
// in.
struct Shelf {
    std::string key;
    std::vector<std::unique_ptr<Data::CharacterItem>> items;
    std::unique_ptr<Data::GameData> game;
    static constexpr auto JsonFields() {
        return std::make_tuple(JsonField("key", &Shelf::key).ArrayKey(), JsonField("items", &Shelf::items),
                               JsonField("game", &Shelf::game));
    }
};

// Declares itself a context holder but has no field called key, so the writer has nowhere to put
// the path.
struct KeylessHolder {
    static constexpr bool kJsonContextHolder = true;
    static constexpr std::string_view kJsonTypeName = "Test.Keyless";
    int value = 0;
    static constexpr auto JsonFields() { return std::make_tuple(JsonField("value", &KeylessHolder::value)); }
};

TEST(JsonWriterTest, PathStackNamesHoldersByTheirPlaceAndArrayKeys) {
    std::vector<Shelf> shelves(2);
    shelves[1].key = "S";
    shelves[1].game = std::make_unique<Data::GameData>();
    for (const char* key : {"hat", "cap"}) {
        shelves[1].items.push_back(std::make_unique<Data::CharacterItem>());
        // Only the short key is set here; the writer later replaces it with the full path.
        shelves[1].items.back()->key = key;
    }
    std::string text;
    JsonWriterSettings settings;
    settings.prettyPrint = false;
    JsonWriter writer(text, settings);
    writer.PathStack = {"root"};
    writer.Write(shelves);
    // The path is built from the starting entry root, the shelf's array key S, the field name
    // items and the item's former key hat. The outer list adds nothing of its own.
    EXPECT_EQ(shelves[1].items[0]->key, "root.S.items.hat");
    EXPECT_EQ(shelves[1].items[1]->key, "root.S.items.cap");
    // The game is a single member and not a list element, so its field name ends the path.
    EXPECT_EQ(shelves[1].game->key, "root.S.game");
    // Names pushed on the way down are taken off again on the way up, which leaves only the
    // caller's entry.
    EXPECT_EQ(writer.PathStack, std::vector<std::string>{"root"});
    // The text already holds the long key, so the path is stored in the object before its members
    // are written.
    EXPECT_NE(text.find(R"({"key":"root.S.items.hat","category":0,"number":0,"price":0,"type":0})"), std::string::npos);

    KeylessHolder keyless;
    try {
        JsonWriter::Serialize(keyless);
        FAIL() << "written";
    } catch (const JsonSerializationException& error) {
        // The message names the type by its kJsonTypeName.
        EXPECT_STREQ(error.what(), "JsonContextHolder class should have a \"key\" Field! on Type(Test.Keyless)");
    }
}

} // namespace
