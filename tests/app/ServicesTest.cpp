// The services of a started game: the notifications scheduled as the game goes to the background, and those the
// phone would have shown while it was closed, logged at the next start.
#include <algorithm>
#include <string>
#include <vector>

#include "economy/VoHeartManager.h"
#include "engine/core/Application.h"
#include "engine/services/NotificationDelivery.h"
#include "engine/storage/JsonParser.h"
#include "engine/text/WallClock.h"
#include "platform/FirebaseControl.h"
#include "scene_framework/pages/UIDLoading.h"
#include "tests/app/AppFixture.h"

namespace {

class ServicesTest : public AppFixture {
protected:
    void TearDown() override {
        AppFixture::TearDown();
        engine::NotificationDelivery::Reset();
    }

    // The game started as main starts it, its loading window gone and its services started.
    void StartGame() {
        ASSERT_TRUE(GameScenes::Start());
        ASSERT_TRUE(WaitUntil([] {
            return VoScene::HasEnteredFirstScene() && !UIDLoading::isShowing() &&
                   FirebaseControl::Instance()->IsInitRemote();
        })) << "the game did not start its services";
    }
    // A quit and a new start on the data folder `dataDir`: nothing of the process is kept.
    void StartAgain() {
        engine::Engine::Shutdown();
        ResetAll();
        engine::Log::SetEchoToStderr(false);
        logLines.clear();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { logLines.emplace_back(text); });
        ASSERT_NO_FATAL_FAILURE(StartUpSteps(dataDir));
        StartGame();
    }
    static void GoToTheBackgroundAndBack() {
        engine::Application::SetPaused(true);
        engine::Application::SetPaused(false);
    }
    // The indexes of the stored alarm list, in list order.
    static std::vector<int> StoredIndexes() {
        const std::string text = engine::PreferenceStore::Instance().GetString("Alarm");
        const auto parsed = engine::JsonParser::Parse(text);
        std::vector<int> indexes;
        if (!parsed || !parsed->IsArray()) {
            ADD_FAILURE() << "\"Alarm\" is not a JSON array: " << text;
            return indexes;
        }
        for (const engine::JsonValue& entry : *parsed->AsArray()) {
            const engine::JsonValue* index = entry.Find("index");
            indexes.push_back(index != nullptr && index->AsNumber() != nullptr && index->AsNumber()->integer
                                  ? static_cast<int>(*index->AsNumber()->integer)
                                  : -1);
        }
        return indexes;
    }
    std::vector<std::string> NotificationLines() const {
        std::vector<std::string> lines;
        std::copy_if(logLines.begin(), logLines.end(), std::back_inserter(lines),
                     [](const std::string& line) { return line.rfind("Notification: ", 0) == 0; });
        return lines;
    }
};

TEST_F(ServicesTest, GoingToTheBackgroundStoresTheHeartAlarmOnlyWithFewHearts) {
    struct Case {
        int heartsUsed; // of the first run's 5
        std::vector<int> indexes;
    };
    const std::filesystem::path firstFolder = dataDir;
    for (const Case& c : {Case{3, {0, 1, 2, 3, 4, 5}}, Case{2, {0, 1, 2, 3, 4}}}) {
        SCOPED_TRACE("hearts left " + std::to_string(5 - c.heartsUsed));
        // A data folder of its own per case; the fixture removes the last one.
        std::error_code ec;
        if (dataDir != firstFolder)
            std::filesystem::remove_all(dataDir, ec);
        dataDir = firstFolder.string() + "_" + std::to_string(c.heartsUsed);
        StartAgain();
        VoHeartManager::UseHeart(c.heartsUsed);
        ASSERT_EQ(VoHeartManager::GetHeartCount(), 5 - c.heartsUsed);
        GoToTheBackgroundAndBack();
        EXPECT_EQ(StoredIndexes(), c.indexes);
        const engine::PreferenceStore& store = engine::PreferenceStore::Instance();
        EXPECT_EQ(store.HasKey("KW_ALARM_BTDHeartAlarm"), c.heartsUsed == 3);
        for (const char* key : {"BTDDailyAlarm", "BTDComeBackAlarm0", "BTDComeBackAlarm3"}) {
            EXPECT_TRUE(store.HasKey(std::string("KW_ALARM_") + key)) << key;
            EXPECT_FALSE(store.GetString(std::string("ALARM_FIRE_DATE_") + key).empty()) << key;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(firstFolder, ec);
}

TEST_F(ServicesTest, TheNotificationsThatCameDueWhileClosedAreLoggedOnceAtTheNextStart) {
    clock.Set(engine::DateTime(2027, 3, 10, 10, 0, 0, engine::DateTimeKind::Local));
    StartGame();
    EXPECT_TRUE(NotificationLines().empty()) << "a first start has nothing due";
    VoHeartManager::UseHeart(3); // full again in 18 minutes
    GoToTheBackgroundAndBack();

    // The next day at 13:00 the heart alarm (10:18) and the daily one (12:00) have fired; the come-back ones not.
    clock.Set(engine::DateTime(2027, 3, 11, 13, 0, 0, engine::DateTimeKind::Local));
    StartAgain();
    const std::vector<std::string> shown = NotificationLines();
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_EQ(std::count(shown.begin(), shown.end(),
                         "Notification: BRAMBLE TIDE - Get daily reward and help Tobbin! Only 6days left!"),
              1);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
        return line == "Notification: BRAMBLE TIDE - Your hearts are refilled! Come and play now!" ||
               line == "Notification: BRAMBLE TIDE - Hearts are full! Let\u2019s go to help Tobbin!";
    })) << ::testing::PrintToString(shown);

    StartAgain();
    EXPECT_TRUE(NotificationLines().empty()) << "each notification is shown once";
}

} // namespace
