#pragma once
// The local notifications the game schedules when it goes to the background. Each registration does nothing
// while the game record's notification setting is off; otherwise it computes the fire time (local), picks its
// text, stores the fire date as the preference "ALARM_FIRE_DATE_" + key ("yyyy/MM/dd 00:00:00"), keeps the
// alarm in the pending list (one per key, a later registration replaces it; a time not in the future is ignored),
// saves the preference store and logs "Alarm Registerd : key - {0}, time - {1}".
#include <functional>
#include <string>
#include <vector>

#include "engine/text/DateTime.h"

class RiZadezadAlarm {
public:
    static constexpr const char* TITLE = "BRAMBLE TIDE";

    struct Alarm {
        std::string key;
        std::string title;
        std::string message;
        engine::DateTime fireTime;
    };

    static void RegisterDailyAlarm();
    static void RegisterTodayDailyGameAlarm();
    static void RegisterSpinAlarm();
    static void RegisterHeartAlarm();
    static void RegisterComebackAlarm();

    // The seconds until the hearts are full; the hearts live above this layer, so the app installs the source.
    // Without one the heart alarm is not registered.
    static void SetHeartFullTimeSource(std::function<double()> source);

    // The pending alarms, in key order of first registration.
    static const std::vector<Alarm>& alarms();
    static void Reset();

private:
    struct State {
        std::function<double()> heartFullTime;
        std::vector<Alarm> alarms;
    };
    static State& state();
    static void RegisterInternal(const std::string& key, const std::string& message, engine::DateTime alarmTime);
};
