/*
 * Checks how scheduled entries, kept as a JSON list in the preference store, are delivered by the
 * wall clock. Each DeliverDue call looks at the span from the saved mark to now, delivers what
 * falls in it and moves the mark to now. The tests therefore call it once to set the mark, write
 * the list, move the manual clock on and call it again. Results are read from the delivered list,
 * the log lines and the mark in the store.
 */
#include "engine/services/NotificationDelivery.h"

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::NotificationDelivery;
using Strings = std::vector<std::string>;

// The day is the one written in the JSON texts and the expected marks, so a test names only the
// time.
DateTime Utc(int hour, int minute = 0, int second = 0) {
    return DateTime(2025, 3, 10, hour, minute, second, DateTimeKind::Utc);
}

class NotificationDeliveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        NotificationDelivery::Reset();
        store.OpenInMemory();
        clock = &engine::WallClock::UseManual(Utc(12));
        engine::Log::SetEchoToStderr(false);
        // Warnings and errors both land in `problems`, so a test that checks that list covers the
        // two.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            (level == engine::LogLevel::Info ? infos : problems).emplace_back(text);
        });
    }
    void TearDown() override {
        NotificationDelivery::Reset();
        engine::WallClock::Reset();
        engine::Log::Reset();
    }
    std::string Mark() const { return store.GetString(NotificationDelivery::kLastLookKey); }

    engine::PreferenceStore store;
    engine::ManualWallClock* clock = nullptr;
    Strings infos;
    Strings problems;
};

TEST_F(NotificationDeliveryTest, TheFirstRunDeliversNothingAndSetsTheMark) {
    store.SetString(NotificationDelivery::kAlarmKey,
                    R"([{"index":0,"title":"BRAMBLE TIDE","msg":"past","date":"2025-03-10T11:00:00Z"}])");
    // There is no earlier mark to count from, so even an entry an hour past is left out, and the
    // mark starts at the present time.
    NotificationDelivery::DeliverDue(store);
    EXPECT_TRUE(NotificationDelivery::delivered().empty());
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(Mark(), "2025-03-10T12:00:00Z");
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the mark is saved at once";
}

// Due means after the mark and not after now; what is not an entry with a readable date is skipped with a warning.
TEST_F(NotificationDeliveryTest, TheEntriesDueSinceTheMarkAreDeliveredOnceInListOrder) {
    NotificationDelivery::DeliverDue(store); // the mark: 12:00:00
    // The span is after 12:00:00 up to and including 14:00:00. Index 0 lies on the mark and is
    // out, 3 lies on the end and is in, 1 is in at 13:30, and 2 is one second too late. The 14:00
    // entry stands before the 13:30 one, so list order and time order give different results.
    store.SetString(NotificationDelivery::kAlarmKey,
                    "[\n"
                    R"({"index":0,"title":"T","msg":"at the mark","date":"2025-03-10T12:00:00Z"},)"
                    R"({"index":3,"title":"T","msg":"at now","date":"2025-03-10T14:00:00Z"},)"
                    R"(7,)"
                    R"({"index":4,"msg":"no date"},)"
                    R"({"index":1,"title":"T","msg":"between","date":"2025-03-10T13:30:00Z"},)"
                    R"({"index":2,"title":"T","msg":"later","date":"2025-03-10T14:00:01Z"})"
                    "\n]");
    clock->Advance(engine::TimeSpan(2, 0, 0));
    NotificationDelivery::DeliverDue(store);
    EXPECT_EQ(infos, (Strings{"Notification: T - at now", "Notification: T - between"}));
    const auto& delivered = NotificationDelivery::delivered();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].index, 3);
    EXPECT_EQ(delivered[0].title, "T");
    EXPECT_EQ(delivered[0].msg, "at now");
    EXPECT_EQ(delivered[0].date, Utc(14));
    EXPECT_EQ(delivered[1].date, Utc(13, 30));
    // The numbers are positions in the array counted from 0, not "index" fields: the bare 7 is at
    // position 2, and the entry with index 4 is at position 3.
    EXPECT_EQ(problems, (Strings{"NotificationDelivery: entry 2 of \"Alarm\" is not an object; skipped",
                                 "NotificationDelivery: entry 3 of \"Alarm\" has no readable \"date\"; skipped"}));
    EXPECT_EQ(Mark(), "2025-03-10T14:00:00Z");

    infos.clear();
    // The clock has not moved since the mark was set, so the span is empty. The delivered list is
    // not cleared by a new look and still holds the two.
    NotificationDelivery::DeliverDue(store);
    EXPECT_TRUE(infos.empty()) << "each is delivered once";
    EXPECT_EQ(NotificationDelivery::delivered().size(), 2u);
}

TEST_F(NotificationDeliveryTest, AnUnreadableOrMissingListDeliversNothingAndTheMarkMoves) {
    struct Case {
        std::optional<std::string> alarms; // none: no "Alarm" entry
        std::string error;                 // the start of the one error line; "" for none
    };
    // The first text breaks off before its closing bracket; the second is valid JSON but an
    // object. Both carry a date of 13:00, inside the span, so an entry read in spite of the error
    // would show up as delivered.
    const Case cases[] = {
        {R"([{"index":0,"date":"2025-03-10T13:00:00Z")", "NotificationDelivery: \"Alarm\" cannot be read ("},
        {R"({"date":"2025-03-10T13:00:00Z"})",
         "NotificationDelivery: \"Alarm\" is not a JSON array; nothing delivered"},
        {std::nullopt, ""},
    };
    for (const Case& c : cases) {
        store.OpenInMemory();
        clock->Set(Utc(12));
        // Sets the mark to 12:00 in the fresh store; without it the second call would be a first
        // run, which delivers nothing whatever the list holds.
        NotificationDelivery::DeliverDue(store);
        if (c.alarms)
            store.SetString(NotificationDelivery::kAlarmKey, *c.alarms);
        problems.clear();
        clock->Advance(engine::TimeSpan(2, 0, 0));
        NotificationDelivery::DeliverDue(store);
        EXPECT_TRUE(NotificationDelivery::delivered().empty()) << c.error;
        ASSERT_EQ(problems.size(), c.error.empty() ? 0u : 1u) << c.error;
        if (!c.error.empty()) {
            // With a start position of 0, rfind can match only at the beginning, so this is a
            // prefix test; the reader's own message after the bracket is left open.
            EXPECT_EQ(problems[0].rfind(c.error, 0), 0u) << problems[0];
        }
        // The mark moves although nothing could be read, so the span up to 14:00 is not looked at
        // again.
        EXPECT_EQ(Mark(), "2025-03-10T14:00:00Z") << c.error;
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
}

} // namespace
