#include "platform/RiZadezadAlarm.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"

namespace {

constexpr std::array<const char*, 6> kDailyNotifications = {
    "Get daily reward and help Tobbin! Only 6days left!", "Get daily reward and help Tobbin! Only 5days left!",
    "Get daily reward and help Tobbin! Only 4days left!", "Get daily reward and help Tobbin! Only 3days left!",
    "Get daily reward and help Tobbin! Only 2days left!", "Get daily reward and help Tobbin! It ends today!"};
constexpr std::array<const char*, 3> kSpinNotifications = {
    "Daily spin is ready! Good luck!", "Get free items with the daily spin!", "Daily spin is waiting for you!"};
constexpr std::array<const char*, 2> kHeartNotifications = {"Your hearts are refilled! Come and play now!",
                                                            "Hearts are full! Let\u2019s go to help Tobbin!"};
constexpr std::array<const char*, 4> kComebackNotifications = {
    "Tobbin needs you back. \"Please help me!\"", "Tobbin is waiting for you. Come and play!",
    "\"I'm so hungry. I need your help.\"", "\"I miss you so much. Please come back.\""};
constexpr std::array<int, 4> kComebackDays = {2, 3, 4, 7};

bool NotificationsOn() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr)
        return false;
    return root->gameData->record().setting.isNotificationOn;
}

engine::DateTime AtTime(engine::DateTime day, int hour) {
    return engine::DateTime(day.Year(), day.Month(), day.Day(), hour, 0, 0, engine::DateTimeKind::Local);
}

std::string FireDateText(engine::DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d 00:00:00", time.Year(), time.Month(), time.Day());
    return text;
}

std::string TimeText(engine::DateTime time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

template <std::size_t N> const char* Pick(const std::array<const char*, N>& texts) {
    return texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

} // namespace

RiZadezadAlarm::State& RiZadezadAlarm::state() {
    static State s;
    return s;
}

void RiZadezadAlarm::RegisterInternal(const std::string& key, const std::string& message, engine::DateTime alarmTime) {
    if (!NotificationsOn())
        return;
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetString("ALARM_FIRE_DATE_" + key, FireDateText(alarmTime));
    // A time that is not in the future is ignored; otherwise it replaces the key's earlier alarm.
    if (alarmTime > engine::WallClock::Now()) {
        std::vector<Alarm>& list = state().alarms;
        auto it = std::find_if(list.begin(), list.end(), [&](const Alarm& a) { return a.key == key; });
        Alarm alarm{key, TITLE, message, alarmTime};
        if (it != list.end())
            *it = std::move(alarm);
        else
            list.push_back(std::move(alarm));
    }
    prefs.Save();
    engine::Log::Info("Alarm Registerd : key - " + key + ", time - " + TimeText(alarmTime));
}

void RiZadezadAlarm::RegisterDailyAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime tomorrow = engine::WallClock::Today().AddDays(1);
    RegisterInternal("BTDDailyAlarm", kDailyNotifications[0], AtTime(tomorrow, 12));
}

void RiZadezadAlarm::RegisterTodayDailyGameAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime today = engine::WallClock::Today();
    const char* text =
        today.Day() % 2 == 0 ? "Daily challenge is ready. Come and play!" : "New daily challenge is waiting for you!";
    RegisterInternal("BTDDailyGameAlarm", text, AtTime(today, 17));
}

void RiZadezadAlarm::RegisterSpinAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime tomorrow = engine::WallClock::Today().AddDays(1);
    RegisterInternal("BTDSpinAlarm", Pick(kSpinNotifications), AtTime(tomorrow, 12));
}

void RiZadezadAlarm::RegisterHeartAlarm() {
    if (!NotificationsOn())
        return;
    if (!state().heartFullTime) {
        engine::Log::Error("RiZadezadAlarm: no heart-full time source installed; the heart alarm is not registered");
        return;
    }
    const double seconds = state().heartFullTime();
    const engine::DateTime when = engine::WallClock::Now().AddSeconds(seconds);
    RegisterInternal("BTDHeartAlarm", Pick(kHeartNotifications), when);
}

void RiZadezadAlarm::RegisterComebackAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime today = engine::WallClock::Today();
    for (std::size_t i = 0; i < kComebackDays.size(); ++i)
        RegisterInternal("BTDComeBackAlarm" + std::to_string(i), kComebackNotifications[i],
                         AtTime(today.AddDays(kComebackDays[i]), 17));
}

void RiZadezadAlarm::SetHeartFullTimeSource(std::function<double()> source) {
    state().heartFullTime = std::move(source);
}

const std::vector<RiZadezadAlarm::Alarm>& RiZadezadAlarm::alarms() {
    return state().alarms;
}

void RiZadezadAlarm::Reset() {
    state() = State{};
}
