/*
 * Checks the alarm registry, which keeps its entries as JSON text under "Alarm" in the preference
 * store and ties each key to its entry by an index stored under a prefixed preference. The clock
 * is fixed by hand, so whether a time lies in the future does not depend on when the tests run.
 * Alarm::Reset drops the list held in memory but not the stored text; the next access reads that
 * text again, and several tests use this to play a later run of the game.
 */
#include "platform/Kelpwise/Alarm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/JsonWriter.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Kelpwise::Alarm;

class KelpwiseAlarmTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level >= engine::LogLevel::Error)
                errors.emplace_back(text);
        });
        // Both the store and the registry are cleared: a list left in memory or a stored text from
        // another test would otherwise show up as alarms here.
        engine::PreferenceStore::ResetInstance();
        Alarm::Reset();
        // 17:00 UTC is 18:00 local time, on the evening before the zone's clocks go forward. Dates
        // on the 28th can therefore fall on either side of the change.
        engine::WallClock::UseManual(DateTime(2027, 3, 27, 17, 0, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        Alarm::Reset();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }

    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    static DateTime Utc(int day, int hour, int minute = 0) {
        return DateTime(2027, 3, day, hour, minute, 0, DateTimeKind::Utc);
    }
    static bool Register(const std::string& key, const std::string& message, DateTime when) {
        return Alarm::Register(key, "BRAMBLE TIDE", message, when, true);
    }
    // The entry the key's index entry points at, if any.
    static const Alarm::Entry* EntryOf(const std::string& key) {
        if (!Prefs().HasKey(Alarm::PREFIX + key))
            return nullptr;
        const int index = Prefs().GetInt(Alarm::PREFIX + key);
        for (const Alarm::Entry& entry : Alarm::entrys())
            if (entry.index == index)
                return &entry;
        return nullptr;
    }
    // A stored list of untitled entries with these indexes, as another run left it.
    static void StoreIndexes(const std::vector<int>& indexes) {
        // A comma is added once the text is longer than its opening bracket, so {0, 1} becomes two
        // objects with one comma between them. Only the list is written; no key points at these
        // entries.
        std::string text = "[";
        for (int index : indexes)
            text += (text.size() > 1 ? "," : "") + std::string("{\"index\":") + std::to_string(index) +
                    ",\"date\":\"2027-04-01T00:00:00Z\"}";
        Prefs().SetString("Alarm", text + "]");
    }

    testsupport::ScopedTimeZone timeZone_;
    std::vector<std::string> errors;
};

TEST_F(KelpwiseAlarmTest, OneHeartAlarmIsStoredInItsExactTextAndAnEmptyListAsBrackets) {
    // A local winter time (UTC+1): the text holds the instant in UTC.
    EXPECT_TRUE(Register("BTDHeartAlarm", "Your hearts are refilled! Come and play now!",
                         DateTime(2027, 3, 27, 18, 30, 0, DateTimeKind::Local)));
    // The whole text is compared, so the field order, the tabs and the line breaks are part of the
    // stored format. 18:30 local time appears as 17:30 with a Z.
    EXPECT_EQ(Prefs().GetString("Alarm"), "[\n"
                                          "\t{\n"
                                          "\t\t\"index\": 0,\n"
                                          "\t\t\"title\": \"BRAMBLE TIDE\",\n"
                                          "\t\t\"msg\": \"Your hearts are refilled! Come and play now!\",\n"
                                          "\t\t\"date\": \"2027-03-27T17:30:00Z\"\n"
                                          "\t}\n"
                                          "]");
    EXPECT_EQ(Prefs().GetInt("KW_ALARM_BTDHeartAlarm", -1), 0);
    // The test never saves the store itself, so registering must have done it.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());

    Alarm::Unregister("BTDHeartAlarm");
    // Removing the last alarm keeps the "Alarm" preference with an empty array, while the key's
    // own index preference disappears.
    EXPECT_EQ(Prefs().GetString("Alarm"), "[]");
    EXPECT_FALSE(Prefs().HasKey("KW_ALARM_BTDHeartAlarm"));
    EXPECT_EQ(Alarm::AlarmCount(), 0);
}

TEST_F(KelpwiseAlarmTest, QuotesAndCharactersFromU007FOnAreEscapedAndReadBack) {
    struct Case {
        const char* message;
        const char* stored;
    };
    const Case cases[] = {
        {"Hearts are full! Let\u2019s go to help Tobbin!",
         "\"msg\": \"Hearts are full! Let\\u2019s go to help Tobbin!\""},
        {"\"I'm so hungry. I need your help.\"", "\"msg\": \"\\\"I'm so hungry. I need your help.\\\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Register("key", c.message, Utc(28, 10));
        EXPECT_NE(Prefs().GetString("Alarm").find(c.stored), std::string::npos) << Prefs().GetString("Alarm");
        // Dropping the list in memory forces the next call to parse the stored text, so the
        // message compared below has been through both escaping and unescaping. The count stays 1
        // in the second round because the same key replaces its alarm.
        Alarm::Reset();
        ASSERT_EQ(Alarm::AlarmCount(), 1);
        EXPECT_EQ(Alarm::entrys()[0].msg, c.message);
    }
}

TEST_F(KelpwiseAlarmTest, ANewAlarmTakesTheLowestIndexNoEntryUses) {
    // Index 2 is the lowest free one in all three lists. Taking the list's size would give 3, and
    // taking the highest index plus one would give 4 for the first and third. The second list
    // shows that a repeated index is harmless, the third that order does not matter.
    const std::vector<std::vector<int>> stored = {{0, 1, 3}, {0, 0, 1}, {3, 1, 0}};
    for (const auto& indexes : stored) {
        SCOPED_TRACE(::testing::PrintToString(indexes));
        Alarm::Reset();
        StoreIndexes(indexes);
        EXPECT_TRUE(Register("new", "text", Utc(28, 10)));
        EXPECT_EQ(Prefs().GetInt("KW_ALARM_new", -1), 2);
        EXPECT_EQ(Alarm::AlarmCount(), static_cast<int>(indexes.size()) + 1);
    }
}

TEST_F(KelpwiseAlarmTest, RegisteringAKeyAgainReplacesItsAlarmUnderItsOldIndex) {
    Register("a", "first a", Utc(28, 10));
    Register("b", "first b", Utc(28, 11));
    Register("c", "first c", Utc(28, 12));
    // The interval form counts from now (17:00 UTC).
    Alarm::Register("b", "BRAMBLE TIDE", "second b", 1.5, true);
    ASSERT_EQ(Alarm::AlarmCount(), 3);
    const Alarm::Entry* b = EntryOf("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(b->msg, "second b");
    // The interval is in hours: 17:00 plus 1.5 gives 18:30 UTC on the 27th. The count of 3 and the
    // kept index 1 show that the old entry was replaced, not joined by a second one.
    EXPECT_EQ(b->date, Utc(27, 18, 30));
    EXPECT_EQ(EntryOf("a")->msg, "first a");
    EXPECT_EQ(EntryOf("c")->msg, "first c");
}

TEST_F(KelpwiseAlarmTest, ATimeNotInTheFutureOrAnUnknownKeyChangesNothing) {
    Register("a", "kept", Utc(28, 10));
    const std::string text = Prefs().GetString("Alarm");
    // The instant counts, whatever the kind: 18:00 local is 17:00 UTC, which is now.
    const DateTime notFuture[] = {Utc(27, 16, 59), Utc(27, 17), DateTime(2027, 3, 27, 18, 0, 0, DateTimeKind::Local)};
    for (const DateTime& when : notFuture) {
        SCOPED_TRACE(when.ToString("s"));
        // A refused registration must not remove the alarm that the key already has, and for a key
        // without one it must not leave an index behind.
        EXPECT_FALSE(Register("a", "replaced", when));
        EXPECT_FALSE(Register("never", "none", when));
    }
    Alarm::Unregister("never");
    EXPECT_EQ(Prefs().GetString("Alarm"), text);
    EXPECT_EQ(Prefs().GetInt("KW_ALARM_a", -1), 0);
    EXPECT_FALSE(Prefs().HasKey("KW_ALARM_never"));
    EXPECT_FALSE(Prefs().HasUnsavedChanges()) << "nothing was written";
}

TEST_F(KelpwiseAlarmTest, AStoredListReadBackKeepsItsDatesInUniversalTime) {
    Register("winter", "w", DateTime(2027, 3, 28, 1, 30, 0, DateTimeKind::Local));
    Register("summer", "s", DateTime(2027, 3, 28, 3, 30, 0, DateTimeKind::Local));
    Register("exact", "e", DateTime(2027, 3, 28, 9, 0, 0, 250, DateTimeKind::Utc)); // the text keeps whole seconds
    // Writes each date with its kind and milliseconds, such as "2027-03-28T09:00:00Z.0". A date
    // that lost its UTC kind would show "?", and a leftover fraction would show after the dot.
    const auto dates = [] {
        std::vector<std::string> texts;
        for (const Alarm::Entry& entry : Alarm::entrys())
            texts.push_back(entry.date.ToString("s") + (entry.date.Kind() == DateTimeKind::Utc ? "Z" : "?") + "." +
                            std::to_string(entry.date.Millisecond()));
        return texts;
    };
    // The clocks go forward between the first two times: 01:30 local is UTC+1 and gives 00:30,
    // while 03:30 is UTC+2 and gives 01:30. The 250 milliseconds are already gone here, before
    // anything is read back, so the list in memory equals what a later run will load.
    const std::vector<std::string> registered = dates();
    EXPECT_EQ(registered,
              (std::vector<std::string>{"2027-03-28T00:30:00Z.0", "2027-03-28T01:30:00Z.0", "2027-03-28T09:00:00Z.0"}));
    const std::string text = Prefs().GetString("Alarm");

    Alarm::Reset();
    EXPECT_EQ(dates(), registered);
    // Writing the loaded list again gives the same text, so a load followed by a save alters
    // nothing.
    EXPECT_EQ(JsonWriter::Serialize(Alarm::entrys()), text);
}

TEST_F(KelpwiseAlarmTest, AnUnreadableListIsSetAsideAndTheStoreStartsAfresh) {
    // Three ways to fail: text cut off inside a string, an index of the wrong type, and valid JSON
    // that is an object where an array is needed.
    const char* texts[] = {"[{\"index\": 0, \"title\": \"BRAMBLE", "[{\"index\": \"first\"}]", "{\"index\": 0}"};
    for (const char* stored : texts) {
        SCOPED_TRACE(stored);
        Alarm::Reset();
        errors.clear();
        Prefs().SetString("Alarm", stored);
        // These index preferences refer to the list that is about to be given up. If they stayed,
        // they would point at whatever new alarms later took indexes 0 and 1. "OTHER" lacks the
        // prefix and must survive.
        Prefs().SetInt("KW_ALARM_a", 0);
        Prefs().SetInt("KW_ALARM_b", 1);
        Prefs().SetInt("OTHER", 7);

        // This first access after the reset triggers the read, and with it the error line, the
        // copy under "Alarm.corrupt", the empty list and the removal of the indexes.
        EXPECT_EQ(Alarm::AlarmCount(), 0);
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests a prefix.
        // The reason in the brackets differs between the three texts and is left open.
        EXPECT_EQ(errors[0].rfind("Kelpwise.Alarm: the stored alarm list cannot be read (", 0), 0u) << errors[0];
        EXPECT_EQ(Prefs().GetString("Alarm.corrupt"), stored);
        EXPECT_EQ(Prefs().GetString("Alarm"), "[]");
        EXPECT_TRUE(Prefs().KeysWithPrefix("KW_ALARM_").empty());
        EXPECT_EQ(Prefs().GetInt("OTHER"), 7);
        EXPECT_FALSE(Prefs().HasUnsavedChanges());

        EXPECT_TRUE(Register("a", "again", Utc(28, 10)));
        EXPECT_EQ(Prefs().GetInt("KW_ALARM_a", -1), 0);
        EXPECT_EQ(Alarm::AlarmCount(), 1);
    }
}

TEST_F(KelpwiseAlarmTest, AllUnregisterEmptiesTheListAndDropsEveryKeyEntry) {
    Register("a", "a", Utc(28, 10));
    Register("b", "b", Utc(28, 11));
    Alarm::AllUnregister();
    EXPECT_EQ(Prefs().GetString("Alarm"), "[]");
    EXPECT_TRUE(Prefs().KeysWithPrefix("KW_ALARM_").empty());
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    // "b" had index 1 before. It now gets 0, so nothing of its old place is remembered.
    EXPECT_TRUE(Register("b", "b", Utc(28, 11)));
    EXPECT_EQ(Prefs().GetInt("KW_ALARM_b", -1), 0);
}

} // namespace
