/*
 * Keeps the list of registered alarms in the preference store as JSON text, loaded on first use.
 * Beside the list, each caller's key has an integer entry, PREFIX plus the key, holding the index
 * of its alarm. That index is an identifier stored in the alarm, not its position in the list.
 * Registering and unregistering must change the list and the key entry together, or a key would
 * lead to the wrong alarm.
 */
#include "platform/Kelpwise/Alarm.h"

#include <algorithm>
#include <exception>
#include <set>

#include "data/JsonReader.h"
#include "data/JsonWriter.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/TimeSpan.h"

namespace Kelpwise {

namespace {

// The instant in UTC without its fraction of a second, as the stored text keeps it.
engine::DateTime StoredInstant(engine::DateTime date) {
    const engine::DateTime utc = date.ToUniversalTime();
    // Cuts the fraction off and does not round: 12:00:05.75 is kept as 12:00:05.
    return engine::DateTime(utc.Ticks() - utc.Ticks() % engine::TimeSpan::kTicksPerSecond, engine::DateTimeKind::Utc);
}

} // namespace

Alarm::State& Alarm::state() {
    static State s;
    return s;
}

std::vector<Alarm::Entry>& Alarm::List() {
    if (!state().loaded)
        Init();
    return state().entrys;
}

void Alarm::Init() {
    State& s = state();
    // Set before the read, so a missing or unreadable list also counts as loaded and is not tried
    // again at each access.
    s.loaded = true;
    s.entrys.clear();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    if (!prefs.HasKey(kAlarmKey))
        return;
    const std::string text = prefs.GetString(kAlarmKey);
    try {
        s.entrys = JsonReader::Deserialize<std::vector<Entry>>(text);
        return;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Kelpwise.Alarm: the stored alarm list cannot be read (") + e.what() +
                           "); it is kept under \"" + kCorruptKey + "\" and the alarms start empty");
    }
    // The key entries name indexes of the lost list; a later registration must not remove someone else's entry.
    prefs.SetString(kCorruptKey, text);
    prefs.DeleteKeysWithPrefix(PREFIX);
    // The failed read assigned nothing, so the list is still empty; writing it replaces the broken
    // text and the next start loads normally.
    WriteList();
    prefs.Save();
}

bool Alarm::Register(const std::string& key, const std::string& title, const std::string& message,
                     engine::DateTime alarmTime, bool /*isSoundEnabled*/) {
    // Compared in UTC, so a local time is judged correctly. A time equal to now is refused, and an
    // alarm already registered under the key then stays as it was.
    if (alarmTime.ToUniversalTime() <= engine::WallClock::UtcNow())
        return false;
    RegisterAt(key, title, message, alarmTime);
    return true;
}

void Alarm::Register(const std::string& key, const std::string& title, const std::string& message, double intervalHours,
                     bool /*isSoundEnabled*/) {
    // Fractions of an hour count: 1.5 sets the alarm 90 minutes from now.
    RegisterAt(key, title, message, engine::WallClock::UtcNow().AddHours(intervalHours));
}

void Alarm::RegisterAt(const std::string& key, const std::string& title, const std::string& message,
                       engine::DateTime alarmTime) {
    // Removes the key's earlier alarm first; otherwise it would stay in the list with no key
    // leading to it. Its index becomes free for the new one.
    Unregister(key);
    const int index = RegisterInternal(title, message, alarmTime, false);
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt(PREFIX + key, index);
    prefs.Save();
}

void Alarm::Unregister(const std::string& key) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    const std::string indexKey = PREFIX + key;
    List(); // an unreadable list is recovered first, which deletes the key entries
    if (!prefs.HasKey(indexKey))
        return;
    // The alarm goes before the key entry, which is the only record of its index.
    UnregisterInternal(prefs.GetInt(indexKey));
    prefs.DeleteKey(indexKey);
    prefs.Save();
}

void Alarm::AllUnregister() {
    List().clear();
    WriteList();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // Indexes start again from 0 after this, so a key entry left behind would soon point at
    // another caller's alarm.
    prefs.DeleteKeysWithPrefix(PREFIX);
    prefs.Save();
}

int Alarm::AlarmCount() {
    return static_cast<int>(List().size());
}

int Alarm::RegisterInternal(const std::string& title, const std::string& message, engine::DateTime date,
                            bool /*isSoundEnabled*/) {
    std::vector<Entry>& list = List();
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    std::set<int> used;
    for (const Entry& entry : list)
        used.insert(entry.index);
    // Takes the lowest free index: with 0, 1 and 3 in use the new alarm gets 2, and an empty list
    // gives 0.
    int index = 0;
    while (used.contains(index))
        ++index;
    list.push_back(Entry{index, title, message, StoredInstant(date)});
    WriteList();
    return index;
}

void Alarm::UnregisterInternal(int index) {
    std::vector<Entry>& list = List();
    // When no entry has the index, the list stays as it is and is merely written again.
    std::erase_if(list, [index](const Entry& entry) { return entry.index == index; });
    WriteList();
}

std::vector<Alarm::Entry> Alarm::GetUnregisterEntrys(int index) {
    std::vector<Entry> found;
    for (const Entry& entry : List())
        if (entry.index == index)
            found.push_back(entry);
    return found;
}

const std::vector<Alarm::Entry>& Alarm::entrys() {
    return List();
}

void Alarm::Reset() {
    // Forgets only the copy in memory; the next access loads the stored list again.
    state() = State{};
}

void Alarm::WriteList() {
    // Does not save by itself: RegisterAt, Unregister, AllUnregister and Init call Save once their
    // key entries are changed too.
    engine::PreferenceStore::Instance().SetString(kAlarmKey, JsonWriter::Serialize(state().entrys));
}

} // namespace Kelpwise
