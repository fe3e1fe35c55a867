#pragma once
// The pending local notifications ("alarms"), kept as one JSON text under the preference "Alarm" together with one
// int preference "KW_ALARM_" + key per alarm key holding the index of that key's entry. The stored list is all the
// native notification component outside the program receives; this store never shows or schedules anything.
//
// The list is loaded on first use (the preference store is open by then) and written whole after every change.
// A stored text that cannot be read is kept under "Alarm.corrupt", logged, and replaced by an empty list, and the
// "KW_ALARM_" keys, which would point into the lost list, are deleted. Main thread only.
#include <string>
#include <tuple>
#include <vector>

#include "data/JsonField.h"
#include "engine/text/DateTime.h"
#include "engine/text/WallClock.h"

namespace Kelpwise {

class Alarm {
public:
    // One alarm. The date is an instant: registered dates are kept in UTC, whole seconds, as the text holds them.
    struct Entry {
        static constexpr std::string_view kJsonTypeName = "Kelpwise.Alarm+Entry";
        int index = 0;
        std::string title;
        std::string msg;
        engine::DateTime date = engine::WallClock::Now();

        static constexpr auto JsonFields() {
            return std::make_tuple(JsonField("index", &Entry::index), JsonField("title", &Entry::title),
                                   JsonField("msg", &Entry::msg), JsonField("date", &Entry::date));
        }
    };

    static constexpr const char* PREFIX = "KW_ALARM_";
    static constexpr const char* kAlarmKey = "Alarm";
    static constexpr const char* kCorruptKey = "Alarm.corrupt";

    // Registers the alarm of `key` at that instant when it lies in the future, replacing the key's earlier alarm,
    // and answers true; a time not in the future changes nothing and answers false. The sound flag is accepted
    // and not stored: every alarm is silent.
    static bool Register(const std::string& key, const std::string& title, const std::string& message,
                         engine::DateTime alarmTime, bool isSoundEnabled);
    // Registers the alarm of `key` at now plus the hours, replacing the key's earlier alarm.
    static void Register(const std::string& key, const std::string& title, const std::string& message,
                         double intervalHours, bool isSoundEnabled);
    // Removes the key's alarm; a key without one changes nothing.
    static void Unregister(const std::string& key);
    // Empties the list, writes "[]" and deletes every "KW_ALARM_" key.
    static void AllUnregister();
    static int AlarmCount();

    // Adds one entry under the lowest non-negative index no entry uses and answers it; writes "Alarm" (the caller
    // saves the preference store).
    static int RegisterInternal(const std::string& title, const std::string& message, engine::DateTime date,
                                bool isSoundEnabled);
    // Removes every entry with that index and writes "Alarm".
    static void UnregisterInternal(int index);
    static std::vector<Entry> GetUnregisterEntrys(int index);
    // Loads the list from "Alarm" (recovering from an unreadable text as described above).
    static void Init();

    // The alarms in list order.
    static const std::vector<Entry>& entrys();

    // Drops the loaded list so the next use loads it again; for tests.
    static void Reset();

private:
    struct State {
        bool loaded = false;
        std::vector<Entry> entrys;
    };
    static State& state();
    // The list, loaded on first use.
    static std::vector<Entry>& List();
    static void RegisterAt(const std::string& key, const std::string& title, const std::string& message,
                           engine::DateTime alarmTime);
    static void WriteList();
};

} // namespace Kelpwise
