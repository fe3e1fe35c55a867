/*
 * Turns each kind of reminder into a key, a text and a fire time, then passes them through
 * RegisterInternal, the one place that writes the fire date and calls Kelpwise::Alarm::Register.
 * Cancelling mirrors this through UnregisterInternal, so both sides have to agree on the keys.
 * Fixed-hour reminders are built from the local calendar day, while the heart reminder counts
 * seconds from now, as told by a source that has to be installed first. That source is the only
 * state held here.
 */
#include "platform/RiZadezadAlarm.h"

#include <array>
#include <cstddef>

#include "data/schema/DataContainer.h"
#include "data/schema/Root.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "platform/Kelpwise/Alarm.h"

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
// Days after today, paired by index with kComebackNotifications; RegisterComebackAlarm loops over
// this array's size, so both arrays need the same length.
constexpr std::array<int, 4> kComebackDays = {2, 3, 4, 7};

// The keys name the alarms in the store and in the preferences; renaming one would leave an alarm
// registered under the old key out of Unregister's reach.
constexpr const char* kDailyKey = "BTDDailyAlarm";
constexpr const char* kDailyGameKey = "BTDDailyGameAlarm";
constexpr const char* kSpinKey = "BTDSpinAlarm";
constexpr const char* kHeartKey = "BTDHeartAlarm";
constexpr const char* kFireDatePrefix = "ALARM_FIRE_DATE_";

// Counts as off while the data root or the game record is missing, so nothing is scheduled before
// they exist.
bool NotificationsOn() {
    Data::Root* root = DataContainer::Data();
    if (root == nullptr || root->gameData == nullptr)
        return false;
    return root->gameData->record().setting.isNotificationOn;
}

std::string ComebackKey(std::size_t i) {
    return "BTDComeBackAlarm" + std::to_string(i);
}

// That local day at the hour, exactly.
engine::DateTime AtHour(engine::DateTime day, int hour) {
    return engine::DateTime(day.Year(), day.Month(), day.Day(), hour, 0, 0, engine::DateTimeKind::Local);
}

// Relies on Range's upper bound being exclusive: for three texts the index has to stay within 0 to
// 2.
template <std::size_t N> const char* Pick(const std::array<const char*, N>& texts) {
    return texts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

} // namespace

// A function-local static handed out by reference, so the setter and Reset change the very object
// RegisterHeartAlarm reads; it starts empty.
std::function<double()>& RiZadezadAlarm::HeartFullTime() {
    static std::function<double()> source;
    return source;
}

void RiZadezadAlarm::RegisterInternal(const std::string& key, const std::string& message, engine::DateTime alarmTime,
                                      bool isSoundEnabled) {
    if (!NotificationsOn())
        return;
    // Local time serves only the stored date and the log line; the alarm itself gets alarmTime as
    // passed, which is UTC for the hearts.
    const engine::DateTime local = alarmTime.ToLocalTime();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetString(kFireDatePrefix + key, local.ToString("yyyy/MM/dd") + " 00:00:00");
    const bool registered = Kelpwise::Alarm::Register(key, TITLE, message, alarmTime, isSoundEnabled);
    prefs.Save();
    const std::string where = "key - " + key + ", time - " + local.ToString("yyyy/MM/dd HH:mm:ss");
    if (registered)
        engine::Log::Info("Alarm Registerd : " + where);
    else
        engine::Log::Warning("Alarm not registered, time has passed : " + where);
}

// Does not ask NotificationsOn, so alarms can still be cancelled after the setting has been
// switched off.
void RiZadezadAlarm::UnregisterInternal(const std::string& key) {
    Kelpwise::Alarm::Unregister(key);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetString(kFireDatePrefix + key, "");
    prefs.Save();
    engine::Log::Info("Alarm Unregisterd : key - " + key);
}

void RiZadezadAlarm::RegisterDailyAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime tomorrow = engine::WallClock::Today().AddDays(1);
    RegisterInternal(kDailyKey, kDailyNotifications[0], AtHour(tomorrow, 12), false);
}

void RiZadezadAlarm::RegisterTodayDailyGameAlarm() {
    if (!NotificationsOn())
        return;
    // An even day of the month gives the first text, an odd one the second. Called after 17:00,
    // the fire time has already passed and the registration ends in the warning.
    const engine::DateTime today = engine::WallClock::Today();
    const char* text =
        today.Day() % 2 == 0 ? "Daily challenge is ready. Come and play!" : "New daily challenge is waiting for you!";
    RegisterInternal(kDailyGameKey, text, AtHour(today, 17), false);
}

void RiZadezadAlarm::RegisterSpinAlarm() {
    if (!NotificationsOn())
        return;
    const engine::DateTime tomorrow = engine::WallClock::Today().AddDays(1);
    RegisterInternal(kSpinKey, Pick(kSpinNotifications), AtHour(tomorrow, 12), false);
}

void RiZadezadAlarm::RegisterHeartAlarm() {
    // Asked here as well as in RegisterInternal, so a switched-off setting ends quietly before the
    // missing-source error can be logged.
    if (!NotificationsOn())
        return;
    if (!HeartFullTime()) {
        engine::Log::Error("RiZadezadAlarm: no heart-full time source installed; the heart alarm is not registered");
        return;
    }
    // Counted on the universal clock, so a change to or from summer time in between does not move it.
    const engine::DateTime when = engine::WallClock::UtcNow().AddSeconds(HeartFullTime()());
    RegisterInternal(kHeartKey, Pick(kHeartNotifications), when, false);
}

void RiZadezadAlarm::RegisterComebackAlarm() {
    if (!NotificationsOn())
        return;
    // Called on the 10th, this asks for 17:00 on the 12th, 13th, 14th and 17th, under keys ending
    // in 0 to 3.
    const engine::DateTime today = engine::WallClock::Today();
    for (std::size_t i = 0; i < kComebackDays.size(); ++i)
        RegisterInternal(ComebackKey(i), kComebackNotifications[i], AtHour(today.AddDays(kComebackDays[i]), 17), false);
}

void RiZadezadAlarm::UnregisterDailyAlarm() {
    UnregisterInternal(kDailyKey);
}

void RiZadezadAlarm::UnregisterTodayDailyGameAlarm() {
    UnregisterInternal(kDailyGameKey);
}

void RiZadezadAlarm::UnregisterSpinAlarm() {
    UnregisterInternal(kSpinKey);
}

void RiZadezadAlarm::UnregisterHeartAlarm() {
    UnregisterInternal(kHeartKey);
}

void RiZadezadAlarm::UnregisterComebackAlarm() {
    for (std::size_t i = 0; i < kComebackDays.size(); ++i)
        UnregisterInternal(ComebackKey(i));
}

void RiZadezadAlarm::SetHeartFullTimeSource(std::function<double()> source) {
    HeartFullTime() = std::move(source);
}

void RiZadezadAlarm::Reset() {
    HeartFullTime() = nullptr;
}
