#include "engine/services/NotificationDelivery.h"

#include "engine/log/Log.h"
#include "engine/storage/JsonParser.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"

#include <climits>
#include <optional>

namespace engine {

namespace {

// Quoted literals, so the text is the same whatever the culture's separators.
constexpr const char* kMarkFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'Z'";

std::vector<DeliveredNotification>& Delivered() {
    static std::vector<DeliveredNotification> delivered;
    return delivered;
}

std::string TextMember(const JsonValue& entry, const char* name) {
    const JsonValue* member = entry.Find(name);
    const std::string* text = member != nullptr ? member->AsString() : nullptr;
    return text != nullptr ? *text : std::string();
}

int IndexMember(const JsonValue& entry) {
    const JsonValue* member = entry.Find("index");
    const JsonNumber* number = member != nullptr ? member->AsNumber() : nullptr;
    if (number == nullptr || !number->integer || *number->integer < INT_MIN || *number->integer > INT_MAX)
        return 0;
    return static_cast<int>(*number->integer);
}

// The entry's fire time as a UTC instant; a date without "Z" is taken as UTC too.
std::optional<DateTime> DateMember(const JsonValue& entry) {
    const std::string text = TextMember(entry, "date");
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date)
        return std::nullopt;
    return date->SpecifyKind(DateTimeKind::Utc);
}

// Logs and records the entries of `alarms` whose time lies in (mark, now], in list order.
void Deliver(const std::string& alarms, DateTime mark, DateTime now) {
    const JsonResult<JsonValue> parsed = JsonParser::Parse(alarms);
    if (!parsed) {
        Log::Error(std::string("NotificationDelivery: \"") + NotificationDelivery::kAlarmKey + "\" cannot be read (" +
                   parsed.Error().Describe() + "); nothing delivered");
        return;
    }
    const JsonValue::Array* entries = parsed->AsArray();
    if (entries == nullptr) {
        Log::Error(std::string("NotificationDelivery: \"") + NotificationDelivery::kAlarmKey +
                   "\" is not a JSON array; nothing delivered");
        return;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const JsonValue& entry = (*entries)[i];
        const std::string where =
            "NotificationDelivery: entry " + std::to_string(i) + " of \"" + NotificationDelivery::kAlarmKey + "\"";
        if (!entry.IsObject()) {
            Log::Warning(where + " is not an object; skipped");
            continue;
        }
        const std::optional<DateTime> date = DateMember(entry);
        if (!date) {
            Log::Warning(where + " has no readable \"date\"; skipped");
            continue;
        }
        if (*date <= mark || *date > now)
            continue;
        DeliveredNotification notification{IndexMember(entry), TextMember(entry, "title"), TextMember(entry, "msg"),
                                           *date};
        Log::Info("Notification: " + notification.title + " - " + notification.msg);
        Delivered().push_back(std::move(notification));
    }
}

} // namespace

void NotificationDelivery::DeliverDue(PreferenceStore& store) {
    const DateTime now = WallClock::UtcNow();
    // Without a mark (the first run) nothing counts as due: the phone delivers only what comes due while the game
    // is installed.
    std::optional<DateTime> mark;
    if (store.HasKey(kLastLookKey)) {
        mark = DateTime::TryParse(store.GetString(kLastLookKey));
        if (!mark)
            Log::Warning(std::string("NotificationDelivery: the mark \"") + kLastLookKey + "\" (" +
                         store.GetString(kLastLookKey) + ") cannot be read; nothing counts as due this time");
    }
    if (mark && store.HasKey(kAlarmKey))
        Deliver(store.GetString(kAlarmKey), mark->SpecifyKind(DateTimeKind::Utc), now);
    store.SetString(kLastLookKey, now.ToString(kMarkFormat));
    // Saved at once: a run killed after its start must not deliver the same notifications again.
    store.Save();
}

const std::vector<DeliveredNotification>& NotificationDelivery::delivered() {
    return Delivered();
}

void NotificationDelivery::Reset() {
    Delivered().clear();
}

} // namespace engine
