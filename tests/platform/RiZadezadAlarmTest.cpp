#include "platform/RiZadezadAlarm.h"

#include <string>
#include <vector>

#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "tests/platform/PlatformFixture.h"

namespace {

class RiZadezadAlarmTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::PreferenceStore::ResetInstance();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        DataContainer::SetPostfix("MASTER");
        RiZadezadAlarm::Reset();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
    }
    void TearDown() override {
        RiZadezadAlarm::Reset();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        PlatformFixture::TearDown();
    }
    static void At(int day, int hour) {
        engine::WallClock::UseManual(engine::DateTime(2026, 3, day, hour, 0, 0, engine::DateTimeKind::Local));
    }
    static std::string FireDate(const std::string& key) {
        return engine::PreferenceStore::Instance().GetString("ALARM_FIRE_DATE_" + key);
    }
    std::vector<std::string> logLines;
};

TEST_F(RiZadezadAlarmTest, TheComebackAlarmsFireTwoThreeFourAndSevenDaysAheadAtFive) {
    At(14, 10);
    RiZadezadAlarm::RegisterComebackAlarm();
    const auto& alarms = RiZadezadAlarm::alarms();
    ASSERT_EQ(alarms.size(), 4u);
    const int days[] = {16, 17, 18, 21};
    const char* texts[] = {"Tobbin needs you back. \"Please help me!\"", "Tobbin is waiting for you. Come and play!",
                           "\"I'm so hungry. I need your help.\"", "\"I miss you so much. Please come back.\""};
    for (int i = 0; i < 4; ++i) {
        const auto& a = alarms[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.key, "BTDComeBackAlarm" + std::to_string(i));
        EXPECT_EQ(a.title, "BRAMBLE TIDE");
        EXPECT_EQ(a.message, texts[i]);
        EXPECT_EQ(a.fireTime, engine::DateTime(2026, 3, days[i], 17, 0, 0, engine::DateTimeKind::Local));
        EXPECT_EQ(FireDate(a.key), "2026/03/" + std::to_string(days[i]) + " 00:00:00");
    }
    EXPECT_EQ(logLines.back(), "Alarm Registerd : key - BTDComeBackAlarm3, time - 2026/03/21 17:00:00");
}

TEST_F(RiZadezadAlarmTest, ThePastDailyGameTimeIsStoredButNotScheduledAndTheTextFollowsTheDay) {
    At(14, 18);
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    EXPECT_TRUE(RiZadezadAlarm::alarms().empty()) << "17:00 has passed";
    EXPECT_EQ(FireDate("BTDDailyGameAlarm"), "2026/03/14 00:00:00");

    At(15, 9);
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    ASSERT_EQ(RiZadezadAlarm::alarms().size(), 1u);
    EXPECT_EQ(RiZadezadAlarm::alarms()[0].message, "New daily challenge is waiting for you!");
    At(14, 9);
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    ASSERT_EQ(RiZadezadAlarm::alarms().size(), 1u) << "one alarm per key";
    EXPECT_EQ(RiZadezadAlarm::alarms()[0].message, "Daily challenge is ready. Come and play!");
}

TEST_F(RiZadezadAlarmTest, WithNotificationsOffNothingIsWritten) {
    Data::Root* root = DataContainer::Data();
    ASSERT_NE(root, nullptr);
    root->gameData->record().setting.isNotificationOn = false;
    At(14, 10);
    RiZadezadAlarm::SetHeartFullTimeSource([] { return 600.0; });
    logLines.clear();
    RiZadezadAlarm::RegisterDailyAlarm();
    RiZadezadAlarm::RegisterTodayDailyGameAlarm();
    RiZadezadAlarm::RegisterSpinAlarm();
    RiZadezadAlarm::RegisterHeartAlarm();
    RiZadezadAlarm::RegisterComebackAlarm();
    root->gameData->record().setting.isNotificationOn = true;
    EXPECT_TRUE(RiZadezadAlarm::alarms().empty());
    EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey("ALARM_FIRE_DATE_BTDDailyAlarm"));
    EXPECT_TRUE(logLines.empty());
}

} // namespace
