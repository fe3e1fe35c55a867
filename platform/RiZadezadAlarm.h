#pragma once
// The local notifications the game schedules when it goes to the background: one operation per kind, each
// computing its fire time from the wall clock (local), picking its text and handing both to the alarm store
// (Kelpwise::Alarm). Every registration does nothing while the game record's notification setting is off;
// otherwise it stores the fire date as the preference "ALARM_FIRE_DATE_" + key ("yyyy/MM/dd 00:00:00"), registers
// the alarm (a time not in the future is ignored and the key's earlier alarm stays), saves the preference store
// and logs the outcome.
#include <functional>
#include <string>

#include "engine/text/DateTime.h"

class RiZadezadAlarm {
public:
    static constexpr const char* TITLE = "BRAMBLE TIDE";

    static void RegisterDailyAlarm();
    static void RegisterTodayDailyGameAlarm();
    static void RegisterSpinAlarm();
    static void RegisterHeartAlarm();
    static void RegisterComebackAlarm();

    static void UnregisterDailyAlarm();
    static void UnregisterTodayDailyGameAlarm();
    static void UnregisterSpinAlarm();
    static void UnregisterHeartAlarm();
    static void UnregisterComebackAlarm();

    static int GetDailyIndex() { return 0; }

    // The seconds until the hearts are full; the hearts live above this layer, so the app installs the source.
    // Without one the heart alarm is not registered.
    static void SetHeartFullTimeSource(std::function<double()> source);

    // Drops the heart-full time source; for tests.
    static void Reset();

private:
    static std::function<double()>& HeartFullTime();
    static void RegisterInternal(const std::string& key, const std::string& message, engine::DateTime alarmTime,
                                 bool isSoundEnabled);
    static void UnregisterInternal(const std::string& key);
};
