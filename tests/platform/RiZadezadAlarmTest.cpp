/*
 * Registers and unregisters the game's local alarms under a manual clock and checks the stored
 * entries, their fire dates and the log. A registration is visible in three places: an entry in
 * Kelpwise::Alarm, a preference holding the day it fires, and a log line. The tests set the clock
 * first, since fire times are worked out from it in local time, and compare the entries in UTC so
 * that a wrong offset shows. Texts picked at random are predicted by seeding the engine's
 * generator twice with the same value.
 */
#include "platform/RiZadezadAlarm.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/core/Random.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "platform/Kelpwise/Alarm.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

class RiZadezadAlarmTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        RiZadezadAlarm::Reset();
        ASSERT_NE(DataContainer::Data(), nullptr); // loaded before the log is watched
        // Warnings go into both lists, so an empty logLines also rules out warnings.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            logLines.emplace_back(text);
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // Clock, alarm state and preferences are reached through static calls, so they are put
        // back here or the next test would start with this one's time and alarms.
        RiZadezadAlarm::Reset();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        PlatformFixture::TearDown();
    }

    // The hour is local time in the zone set by timeZone_, with the year fixed at 2027; 18 on 27
    // March is 17:00 UTC.
    static void At(int month, int day, int hour) {
        engine::WallClock::UseManual(DateTime(2027, month, day, hour, 0, 0, DateTimeKind::Local));
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    static std::string FireDate(const std::string& key) { return Prefs().GetString("ALARM_FIRE_DATE_" + key); }
    // The stored alarm of the key, if any.
    static const Kelpwise::Alarm::Entry* EntryOf(const std::string& key) {
        // The lookup takes two steps: the preference under the key gives an index, and the entry
        // with that index is the alarm. Null means that either half is missing. The pointer refers
        // to an element of entrys(), so tests look the entry up again after each registration.
        if (!Prefs().HasKey(Kelpwise::Alarm::PREFIX + key))
            return nullptr;
        const int index = Prefs().GetInt(Kelpwise::Alarm::PREFIX + key);
        for (const Kelpwise::Alarm::Entry& entry : Kelpwise::Alarm::entrys())
            if (entry.index == index)
                return &entry;
        return nullptr;
    }
    // The "s" format carries no zone, so the Z is added by hand once the time has been converted.
    static std::string UtcText(const Kelpwise::Alarm::Entry& entry) {
        return entry.date.ToUniversalTime().ToString("s") + "Z";
    }
    static void SetNotifications(bool on) {
        Data::Root* root = DataContainer::Data();
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_NE(root, nullptr);
        root->gameData->record().setting.isNotificationOn = on;
    }

    // As a member it is in place before SetUp runs and stays until after TearDown, so every local
    // time in a test uses the same zone.
    testsupport::ScopedTimeZone timeZone_;
    std::vector<std::string> logLines;
    std::vector<std::string> warnings;
};

// Saturday evening before the change to summer time: local times of the next days are an hour closer to UTC.
TEST_F(RiZadezadAlarmTest, TheScheduleOnTheEveOfSummerTime) {
    At(3, 27, 18);
    RiZadezadAlarm::SetHeartFullTimeSource([] { return 1800.0; });
    // Seeding, drawing and seeding again lets the test see the number that the registration will
    // draw. It works only while RegisterHeartAlarm runs straight after the second seeding and
    // makes the same draw first.
    engine::Random::InitState(11);
    const int heartPick = engine::Random::Range(0, 2);
    engine::Random::InitState(11);
    RiZadezadAlarm::RegisterHeartAlarm();
    RiZadezadAlarm::RegisterDailyAlarm();
    RiZadezadAlarm::RegisterComebackAlarm();

    const char* heartTexts[] = {"Your hearts are refilled! Come and play now!",
                                "Hearts are full! Let\u2019s go to help Tobbin!"};
    struct Expected {
        std::string key, utc, message, fireDate;
    };
    // The heart alarm is 18:00 plus 1800 s, so 18:30 local, which is 17:30 UTC at one hour's
    // offset. From the 28th the offset is two hours: noon becomes 10:00 UTC and 17:00 becomes
    // 15:00 UTC. The comeback alarms fall 2, 3, 4 and 7 days after the current day. A fire date
    // keeps the local day with its time set to midnight.
    const Expected expected[] = {
        {"BTDHeartAlarm", "2027-03-27T17:30:00Z", heartTexts[heartPick], "2027/03/27 00:00:00"},
        {"BTDDailyAlarm", "2027-03-28T10:00:00Z", "Get daily reward and help Tobbin! Only 6days left!",
         "2027/03/28 00:00:00"},
        {"BTDComeBackAlarm0", "2027-03-29T15:00:00Z", "Tobbin needs you back. \"Please help me!\"",
         "2027/03/29 00:00:00"},
        {"BTDComeBackAlarm1", "2027-03-30T15:00:00Z", "Tobbin is waiting for you. Come and play!",
         "2027/03/30 00:00:00"},
        {"BTDComeBackAlarm2", "2027-03-31T15:00:00Z", "\"I'm so hungry. I need your help.\"", "2027/03/31 00:00:00"},
        {"BTDComeBackAlarm3", "2027-04-03T15:00:00Z", "\"I miss you so much. Please come back.\"",
         "2027/04/03 00:00:00"},
    };
    EXPECT_EQ(Kelpwise::Alarm::AlarmCount(), 6);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        const Kelpwise::Alarm::Entry* entry = EntryOf(e.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->title, "BRAMBLE TIDE");
        EXPECT_EQ(entry->msg, e.message);
        EXPECT_EQ(UtcText(*entry), e.utc);
        EXPECT_EQ(FireDate(e.key), e.fireDate);
    }
    // The first and last lines follow the order of the calls above, heart first and comeback last,
    // and they print local time.
    EXPECT_EQ(logLines.front(), "Alarm Registerd : key - BTDHeartAlarm, time - 2027/03/27 18:30:00");
    EXPECT_EQ(logLines.back(), "Alarm Registerd : key - BTDComeBackAlarm3, time - 2027/04/03 17:00:00");
    EXPECT_TRUE(warnings.empty());
    // Each registration has to leave the preferences saved, or an alarm could be lost when the
    // game closes.
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

TEST_F(RiZadezadAlarmTest, TheSpinTextIsDrawnFromTheEngineRandom) {
    const char* spinTexts[] = {"Daily spin is ready! Good luck!", "Get free items with the daily spin!",
                               "Daily spin is waiting for you!"};
    At(3, 27, 18);
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::InitState(seed);
        const int pick = engine::Random::Range(0, 3);
        // The same seed as before the pick makes the registration draw the same number; four seeds
        // give the texts more than one chance to differ.
        engine::Random::InitState(seed);
        RiZadezadAlarm::RegisterSpinAlarm();
        const Kelpwise::Alarm::Entry* entry = EntryOf("BTDSpinAlarm");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->msg, spinTexts[pick]) << seed;
        EXPECT_EQ(UtcText(*entry), "2027-03-28T10:00:00Z");
    }
    // Four registrations under the same key leave one entry, so each replaced the one before it.
    EXPECT_EQ(Kelpwise::Alarm::AlarmCount(), 1) << "one alarm per key";
}

TEST_F(RiZadezadAlarmTest, ATimeAlreadyPassedIsRecordedButKeepsTheEarlierAlarm) {
    At(3, 27, 10);
    // At 10:00 the 17:00 alarm still lies ahead and is stored, which gives the later, refused
    // registration something it must not remove.
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    At(3, 27, 18);
    RiZadezadAlarm::RegisterTodayDailyGameAlarm(); // 17:00 has passed
    // Zero seconds puts the heart alarm at exactly the current time, 18:00. That already counts as
    // passed, so an alarm has to lie strictly in the future.
    RiZadezadAlarm::SetHeartFullTimeSource([] { return 0.0; });
    RiZadezadAlarm::RegisterHeartAlarm(); // full now: nothing to announce

    const Kelpwise::Alarm::Entry* daily = EntryOf("BTDDailyGameAlarm");
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(UtcText(*daily), "2027-03-27T16:00:00Z");
    EXPECT_EQ(daily->msg, "New daily challenge is waiting for you!");
    EXPECT_EQ(FireDate("BTDDailyGameAlarm"), "2027/03/27 00:00:00");
    EXPECT_EQ(EntryOf("BTDHeartAlarm"), nullptr);
    EXPECT_EQ(Kelpwise::Alarm::AlarmCount(), 1);
    // Comparing the whole list proves one warning per refused registration, in call order, and
    // none for the registration at 10:00.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Alarm not registered, time has passed : key - BTDDailyGameAlarm, time - 2027/03/27 17:00:00",
                  "Alarm not registered, time has passed : key - BTDHeartAlarm, time - 2027/03/27 18:00:00"}));
}

TEST_F(RiZadezadAlarmTest, TheDailyChallengeTextFollowsTheDayOfTheMonth) {
    struct Case {
        int day;
        const char* utc;
        const char* message;
    };
    // Neighbouring days give the two different texts, and the 27th used in the test above gives
    // the same one as the 15th. Both days lie before the change to summer time, so 17:00 local is
    // 16:00 UTC.
    const Case cases[] = {{14, "2027-03-14T16:00:00Z", "Daily challenge is ready. Come and play!"},
                          {15, "2027-03-15T16:00:00Z", "New daily challenge is waiting for you!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // At 10:00 the day's alarm is still to come, so it is stored and replaces the one from the
        // previous pass.
        At(3, c.day, 10);
        RiZadezadAlarm::RegisterTodayDailyGameAlarm();
        const Kelpwise::Alarm::Entry* entry = EntryOf("BTDDailyGameAlarm");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(UtcText(*entry), c.utc);
        EXPECT_EQ(entry->msg, c.message);
    }
}

TEST_F(RiZadezadAlarmTest, WithNotificationsOffNothingIsWrittenOrLogged) {
    SetNotifications(false);
    At(3, 27, 10);
    // At 600 s ahead the heart alarm would be valid, so its absence is due to the switch and not
    // to a passed time.
    RiZadezadAlarm::SetHeartFullTimeSource([] { return 600.0; });
    RiZadezadAlarm::RegisterDailyAlarm();
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    RiZadezadAlarm::RegisterSpinAlarm();
    RiZadezadAlarm::RegisterHeartAlarm();
    RiZadezadAlarm::RegisterComebackAlarm();
    // The setting lives in the shared data record, and this fixture's TearDown has no step that
    // restores it, so the test turns it back on itself.
    SetNotifications(true);
    EXPECT_TRUE(Prefs().KeysWithPrefix("ALARM_FIRE_DATE_").empty());
    EXPECT_TRUE(Prefs().KeysWithPrefix("KW_ALARM_").empty());
    EXPECT_FALSE(Prefs().HasKey("Alarm"));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(RiZadezadAlarmTest, UnregisteringRemovesTheAlarmsAndClearsTheirFireDates) {
    At(3, 27, 10);
    RiZadezadAlarm::RegisterDailyAlarm();
    RiZadezadAlarm::RegisterComebackAlarm();
    RiZadezadAlarm::UnregisterComebackAlarm();
    // One daily and four comeback alarms were registered; only the daily one is left.
    EXPECT_EQ(Kelpwise::Alarm::AlarmCount(), 1);
    for (int i = 0; i < 4; ++i) {
        const std::string key = "BTDComeBackAlarm" + std::to_string(i);
        EXPECT_EQ(EntryOf(key), nullptr) << key;
        // Unregistering empties the stored date but leaves its key in the preferences, so the
        // presence of the key does not mean that an alarm is pending.
        EXPECT_TRUE(Prefs().HasKey("ALARM_FIRE_DATE_" + key)) << key;
        EXPECT_EQ(FireDate(key), "") << key;
    }
    EXPECT_EQ(logLines.back(), "Alarm Unregisterd : key - BTDComeBackAlarm3");
    EXPECT_NE(EntryOf("BTDDailyAlarm"), nullptr);
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
}

} // namespace
