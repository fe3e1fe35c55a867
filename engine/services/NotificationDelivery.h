#pragma once
// The phone's delivery of local notifications, as a desktop stand-in. The game only stores its pending alarms in
// the preference store (the entry "Alarm": a JSON array of objects with "index", "title", "msg" and "date", the
// fire time in UTC as "yyyy-MM-ddTHH:mm:ssZ"); the phone would show each when its time comes. Here nothing runs
// while the game is closed, so at start-up DeliverDue logs "Notification: {title} - {msg}" for every entry whose
// time came since the last look, in list order, and moves the mark to now.
//
// The mark is a UTC time under the engine's own key kLastLookKey (absent counts as now: nothing is due on a first
// run). An "Alarm" text that cannot be read is logged once and skipped; the mark still moves. The stand-in never
// writes "Alarm".
#include <string>
#include <vector>

#include "engine/text/DateTime.h"

namespace engine {

class PreferenceStore;

struct DeliveredNotification {
    int index = 0;
    std::string title;
    std::string msg;
    DateTime date; // UTC
};

class NotificationDelivery {
public:
    static constexpr const char* kAlarmKey = "Alarm";
    static constexpr const char* kLastLookKey = "engine.notifications.lastLook";

    // Logs what came due since the mark, records it, moves the mark to now and saves the store.
    static void DeliverDue(PreferenceStore& store);
    // Everything delivered in this process, oldest first.
    static const std::vector<DeliveredNotification>& delivered();
    static void Reset();
};

} // namespace engine
