// The heart front and the sixth heart over the wallet and the preference store, with a manual wall clock in a
// zone with daylight saving (CET/CEST: spring change 2026-03-29 01:00 UTC, autumn change 2026-10-25 01:00 UTC).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "tests/support/DiskStore.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

constexpr int kFramesPerSecond = 4; // a quarter second is exact in floating point

class HeartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::PreferenceStore::ResetInstance();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        clock_ = &engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
        wallet_ = std::make_unique<Kelpwise::WalletInstance>(); // becomes the current wallet
        wallet_->Load();
    }
    void TearDown() override {
        engine::Engine::Reset();
        wallet_.reset();
        Kelpwise::Wallet::ResetForTests();
        VoHeartManager::ResetStatics();
        VoHeartManager::ResetInstance();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    // A fresh sixth-heart manager on "Play", initialised as the director does at every start.
    VoHeartAddMgt& StartSixthHeart() {
        engine::Engine::Reset();
        VoHeartAddMgt::ResetInstance();
        auto* manager = engine::GameObject::Create("Managers")->AddComponent<VoHeartAddMgt>();
        manager->Initialize();
        return *manager;
    }

    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
    static int Hearts() { return Kelpwise::Wallet::GetItemCount("heart"); }
    static void SetHearts(int count) { Kelpwise::Wallet::Gain("heart", count - Hearts()); }
    // A state left by an earlier run: the first run done, the hearts, and the saved timer state (if any).
    void SavedRun(int hearts, std::optional<std::string> savedAt = std::nullopt, int elapsed = 0) {
        Prefs().SetInt("First_Open", 1);
        SetHearts(hearts);
        if (savedAt) {
            Prefs().SetString("KW_HEART_HEART_TIME", *savedAt);
            Prefs().SetInt("KW_HEART_HEART_ELAPSED", elapsed);
        }
    }
    // A start of the app: the previous run ends (cleanly: its components are destroyed; or killed: nothing of it
    // runs any more), and a new heart manager on "Play" is initialised by the director.
    VoHeartManager& Start(bool cleanExit = false) {
        if (cleanExit)
            engine::Engine::Shutdown();
        else
            engine::Engine::Reset();
        engine::Time::SetTargetFrameRate(kFramesPerSecond);
        VoHeartManager::ResetInstance();
        ticks_ = 0;
        VoHeartManager::onHeartTimeElapsed.Clear();
        VoHeartManager::onHeartTimeElapsed += engine::Delegate<>::Static("count", [this] { ++ticks_; });
        auto* manager = engine::GameObject::Create("Managers")->AddComponent<VoHeartManager>();
        VoHeartManager::Initialize();
        return *manager;
    }
    // Seconds of play: the wall clock and the frames move together.
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock_->Advance(engine::TimeSpan::FromSeconds(1));
            engine::Engine::Step(kFramesPerSecond);
        }
    }
    // The app in the background while the wall clock moves by `away` (negative: set back).
    void Away(double seconds) {
        engine::Application::SetPaused(true);
        clock_->Set(engine::WallClock::UtcNow().AddSeconds(seconds));
        engine::Engine::Step(kFramesPerSecond * 10); // frames of a paused app do nothing
        engine::Application::SetPaused(false);
    }
    std::string SavedTime() { return Prefs().GetString("KW_HEART_HEART_TIME", "<none>"); }
    int SavedElapsed() { return Prefs().GetInt("KW_HEART_HEART_ELAPSED", -1); }
    std::string SavedUnlimitedEnd() { return Prefs().GetString("KW_HEART_UNLIMITED_END_TIME", "<none>"); }

    std::unique_ptr<Kelpwise::WalletInstance> wallet_;
    engine::ManualWallClock* clock_ = nullptr;
    testsupport::ScopedTimeZone timeZone_;
    int ticks_ = 0;
};

TEST_F(HeartsTest, FirstRunGrantsFiveHeartsOnceAndTheCountIsLimitedToTheMaximum) {
    // Without a wallet the first run is not marked, so the grant is not lost.
    wallet_.reset();
    Kelpwise::Wallet::ResetForTests();
    VoHeartManager::Initialize();
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("First_Open", -1), -1);

    wallet_ = std::make_unique<Kelpwise::WalletInstance>();
    wallet_->Load();
    VoHeartManager::Initialize();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 5);
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("First_Open", -1), 1);
    VoHeartManager::Initialize();
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("heart"), 5);

    struct Case {
        int wallet, max, count;
    };
    for (const Case c : {Case{7, 5, 5}, Case{7, 6, 6}, Case{3, 5, 3}, Case{0, 5, 0}}) {
        Kelpwise::Wallet::Gain("heart", c.wallet - Kelpwise::Wallet::GetItemCount("heart"));
        VoHeartManager::MaxHeart = c.max;
        EXPECT_EQ(VoHeartManager::GetHeartCount(), c.count) << c.wallet << " of " << c.max;
    }
}

TEST_F(HeartsTest, SixthHeartCountsADayFromTheFirstStartThenWaitsAndOnceReceivedRaisesTheMaximum) {
    VoHeartAddMgt& first = StartSixthHeart();
    EXPECT_TRUE(VoHeartAddMgt::HaveLogin());
    EXPECT_TRUE(first.RunningCd);
    EXPECT_EQ(first.timeSpanCd, engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(first.isInit);

    clock_->Advance(engine::TimeSpan::FromHours(20));
    VoHeartAddMgt& later = StartSixthHeart();
    EXPECT_TRUE(later.RunningCd);
    EXPECT_EQ(later.timeSpanCd, engine::TimeSpan::FromHours(4));
    EXPECT_FALSE(VoHeartAddMgt::HaveLiveNeedReceive());

    clock_->Advance(engine::TimeSpan::FromHours(5));
    VoHeartAddMgt& ended = StartSixthHeart();
    EXPECT_FALSE(ended.RunningCd);
    EXPECT_TRUE(VoHeartAddMgt::HaveLiveNeedReceive());
    EXPECT_EQ(VoHeartManager::MaxHeart, 5);

    VoHeartAddMgt::SetHaveLiveNeedReceive(false);
    VoHeartAddMgt::SetHaveLiveComplete(true);
    StartSixthHeart();
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);
}

TEST_F(HeartsTest, StartUpCatchesUpTheRealTimeAwayAndSavesTheResult) {
    struct Case {
        const char* what;
        engine::DateTime now; // UTC
        const char* savedAt;  // local, as the save writes it
        int savedElapsed, hearts;
        int heartsAfter;
        float elapsedAfter;
        const char* text;
        const char* savedNow;
    };
    const engine::DateTime march10(2026, 3, 10, 11, 0, 0, engine::DateTimeKind::Utc); // 12:00 CET
    const engine::DateTime spring(2026, 3, 29, 1, 10, 0, engine::DateTimeKind::Utc);  // 03:10 CEST
    const engine::DateTime autumn(2026, 10, 25, 1, 10, 0, engine::DateTimeKind::Utc); // 02:10 CET, the second one
    const Case cases[] = {
        {"1000 s away", march10, "2026/03/10 11:43:20", 100, 1, 4, 20, "05:40", "2026/03/10 12:00:00"},
        {"200 s away", march10, "2026/03/10 11:56:40", 100, 1, 1, 300, "01:00", "2026/03/10 12:00:00"},
        {"full hearts keep the rest", march10, "2026/03/10 11:43:20", 200, 5, 5, 120, "FULL", "2026/03/10 12:00:00"},
        {"clock set back an hour", march10, "2026/03/10 13:00:00", 100, 1, 1, 100, "04:20", "2026/03/10 12:00:00"},
        // 01:50 CET to 03:10 CEST is 20 real minutes, not 80.
        {"over the spring change", spring, "2026/03/29 01:50:00", 0, 1, 4, 120, "04:00", "2026/03/29 03:10:00"},
        // 01:50 CEST to the second 02:10 is 80 real minutes, not 20.
        {"over the autumn change", autumn, "2026/10/25 01:50:00", 0, 0, 5, 120, "FULL", "2026/10/25 02:10:00"},
        // 02:05 is read as its first occurrence (00:05 UTC): 65 minutes away, not 5.
        {"repeated hour", autumn, "2026/10/25 02:05:00", 0, 1, 5, 300, "FULL", "2026/10/25 02:10:00"},
        {"unreadable time", march10, "2026/13/40 99:00", 100, 2, 2, 0, "06:00", "2026/03/10 12:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PreferenceStore::ResetInstance();
        clock_->Set(c.now);
        SavedRun(c.hearts, c.savedAt, c.savedElapsed);
        VoHeartManager& hearts = Start();
        EXPECT_EQ(Hearts(), c.heartsAfter);
        EXPECT_EQ(hearts.elapsedTime, c.elapsedAfter);
        EXPECT_EQ(VoHeartManager::GetRemainTimeString(), c.text);
        EXPECT_EQ(hearts.state, VoHeartManager::State::ACTIVATED);
        // Saved at once, so a kill now cannot count the same time again.
        EXPECT_EQ(SavedTime(), c.savedNow);
        EXPECT_EQ(SavedElapsed(), static_cast<int>(c.elapsedAfter));
        EXPECT_FALSE(Prefs().HasUnsavedChanges());
    }
}

TEST_F(HeartsTest, TheTimerRefillsOneHeartEvery360SecondsBelowTheMaximumAndSavesEachHeart) {
    SavedRun(3);
    VoHeartManager& hearts = Start();
    Run(60);
    EXPECT_EQ(hearts.elapsedTime, 60);
    EXPECT_EQ(VoHeartManager::GetExpectedHeartFullTime(), 300 + 720);
    Run(299);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "00:01");
    EXPECT_EQ(Hearts(), 3);
    EXPECT_EQ(ticks_, 359);
    Run(1);
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(hearts.elapsedTime, 0);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "06:00");
    EXPECT_EQ(SavedTime(), "2026/03/10 12:06:00");
    EXPECT_EQ(SavedElapsed(), 0);

    // Killed right after that heart: the next start does not count its 360 s again.
    VoHeartManager& restarted = Start();
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(restarted.elapsedTime, 0);

    // Full hearts stop the period but not the per-second event; a sixth heart's room starts it again.
    VoHeartManager::GainHeart(1);
    Run(10);
    EXPECT_EQ(restarted.elapsedTime, 0);
    EXPECT_EQ(ticks_, 10);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "FULL");
    VoHeartManager::MaxHeart = 6;
    Run(1);
    EXPECT_EQ(restarted.elapsedTime, 1);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "05:59");
}

// On a store on disk: the hearts caught up at a start and each heart of the timer reach the disk in one commit with
// the time they were counted to, so a kill right after cannot count the same time twice.
TEST_F(HeartsTest, EachHeartOfTheTimeIsOneCommitWithTheTimeItWasCountedTo) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    std::vector<std::string> held;
    disk.OnCommit([this, &held] {
        held.push_back(std::to_string(Hearts()) + " " + std::to_string(SavedElapsed()) + " " + SavedTime());
    });
    clock_->Set(engine::DateTime(2026, 3, 10, 11, 0, 0, engine::DateTimeKind::Utc)); // 12:00 CET
    SavedRun(1, "2026/03/10 11:43:20", 100);
    ASSERT_TRUE(Prefs().Save());
    held.clear();
    Start();
    EXPECT_EQ(held, std::vector<std::string>{"4 20 2026/03/10 12:00:00"});

    Run(339);
    held.clear();
    Run(1);
    EXPECT_EQ(held, std::vector<std::string>{"5 0 2026/03/10 12:05:40"});
}

TEST_F(HeartsTest, TimeInTheBackgroundIsCountedOnceByTheCatchUpAndAClockSetBackTakesNothing) {
    SavedRun(1);
    VoHeartManager& hearts = Start();
    Run(100);
    Away(1000); // saved on the way out with 100 s run; 1100 s give 3 hearts and 20 s
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(hearts.elapsedTime, 20);
    EXPECT_EQ(ticks_, 100);
    EXPECT_EQ(SavedTime(), "2026/03/10 12:18:20");
    EXPECT_EQ(SavedElapsed(), 20);
    Run(1);
    EXPECT_EQ(hearts.elapsedTime, 21);

    Away(-7200);
    EXPECT_EQ(Hearts(), 4);
    EXPECT_EQ(hearts.elapsedTime, 21);
    EXPECT_EQ(SavedTime(), "2026/03/10 10:18:21");
}

TEST_F(HeartsTest, UnlimitedPeriodsMakeHeartsFreeExtendInRealTimeAndSurviveARestart) {
    clock_->Set(engine::DateTime(2026, 3, 28, 12, 0, 0, engine::DateTimeKind::Local)); // CET, a day before the change
    SavedRun(2);
    VoHeartManager& hearts = Start();
    VoHeartManager::ActivateUnlimitedHeart(86400);
    EXPECT_EQ(SavedUnlimitedEnd(), "2026/03/29 13:00:00"); // 24 real hours: CEST by then
    VoHeartManager::ActivateUnlimitedHeart(86400);
    EXPECT_EQ(SavedUnlimitedEnd(), "2026/03/30 13:00:00");
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "48:00:00");
    EXPECT_TRUE(VoHeartManager::IsUnlimitedOn());
    EXPECT_TRUE(VoHeartManager::IsHeartMaximum());

    VoHeartManager::UseHeart(1);
    VoHeartManager::GainHeart(1);
    EXPECT_EQ(Hearts(), 2);
    SetHearts(0);
    EXPECT_TRUE(VoHeartManager::HasRemainHeart());
    VoHeartManager::UseHeart(1);
    EXPECT_EQ(Hearts(), 0);

    Run(1);
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "47:59:59");
    EXPECT_EQ(ticks_, 2); // both timers
    EXPECT_EQ(hearts.elapsedTime, 1);

    // Back from the background during the period: the periods away are lost, the rest stays.
    Away(719);
    EXPECT_EQ(Hearts(), 0);
    EXPECT_EQ(hearts.elapsedTime, 0);

    // Killed, and started again the next day (after the change): the time away refills before the saved
    // period is restored, and the period goes on with its real time left.
    clock_->Set(engine::DateTime(2026, 3, 29, 12, 0, 0, engine::DateTimeKind::Local));
    VoHeartManager& restarted = Start();
    EXPECT_EQ(Hearts(), 5);
    EXPECT_TRUE(VoHeartManager::IsUnlimitedOn());
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "25:00:00");
    EXPECT_EQ(SavedUnlimitedEnd(), "2026/03/30 13:00:00");
    Run(1);
    EXPECT_EQ(ticks_, 2);

    // Its timer ends it and drops the saved end; the next start has no period.
    clock_->Set(engine::DateTime(2026, 3, 30, 12, 59, 0, engine::DateTimeKind::Local));
    VoHeartManager::ActivateUnlimitedHeart(5); // 5 s more than the 60 s left
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "00:01:05");
    Run(64);
    EXPECT_TRUE(VoHeartManager::IsUnlimitedOn());
    Run(1);
    EXPECT_FALSE(VoHeartManager::IsUnlimitedOn());
    EXPECT_EQ(SavedUnlimitedEnd(), "<none>");
    EXPECT_FALSE(Prefs().HasUnsavedChanges());
    EXPECT_EQ(VoHeartManager::GetRemainTimeString(), "FULL");
    (void)restarted;
    Start(true);
    EXPECT_FALSE(VoHeartManager::IsUnlimitedOn());
}

TEST_F(HeartsTest, TimerTexts) {
    struct Case {
        float unlimited; // seconds of an unlimited period started, 0 for none
        int hearts;
        float elapsed;
        const char* text;
    };
    for (const Case c : {Case{604800, 0, 0, "168:00:00"}, Case{3599, 5, 0, "00:59:59"}, Case{59, 2, 100, "00:00:59"},
                         Case{0, 5, 100, "FULL"}, Case{0, 4, 0, "06:00"}, Case{0, 4, 300, "01:00"},
                         Case{0, 0, 359, "00:01"}, Case{0, 4, 0.5f, "05:59"}}) {
        engine::PreferenceStore::ResetInstance();
        SavedRun(c.hearts);
        VoHeartManager& hearts = Start();
        if (c.unlimited > 0)
            VoHeartManager::ActivateUnlimitedHeart(c.unlimited);
        hearts.elapsedTime = c.elapsed;
        EXPECT_EQ(VoHeartManager::GetRemainTimeString(), c.text) << c.unlimited << " " << c.hearts << " " << c.elapsed;
    }
}

TEST_F(HeartsTest, GainsStopAtTheMaximumAndSpendsNeedARunningTimerAndAHeart) {
    struct Case {
        const char* what;
        int hearts, max;
        bool gain;
        int amount;
        int after;
    };
    for (const Case c : {Case{"gain capped", 4, 5, true, 3, 5}, Case{"gain capped at six", 1, 6, true, 9, 6},
                         Case{"gain when full", 5, 5, true, 1, 5}, Case{"gain negative", 3, 5, true, -2, 3},
                         Case{"use", 3, 5, false, 1, 2}, Case{"use at none", 0, 5, false, 1, 0},
                         Case{"use more than held", 2, 5, false, 3, 0}, Case{"use negative", 3, 5, false, -2, 3}}) {
        SavedRun(c.hearts);
        Start();
        VoHeartManager::MaxHeart = c.max;
        if (c.gain)
            VoHeartManager::GainHeart(c.amount);
        else
            VoHeartManager::UseHeart(c.amount);
        EXPECT_EQ(Hearts(), c.after) << c.what;
        VoHeartManager::MaxHeart = 5;
    }
    // Before the director starts the manager no heart is spent.
    engine::Engine::Reset();
    VoHeartManager::ResetInstance();
    SetHearts(3);
    engine::GameObject::Create("Managers")->AddComponent<VoHeartManager>();
    VoHeartManager::UseHeart(1);
    EXPECT_EQ(Hearts(), 3);
    EXPECT_EQ(VoHeartManager::Instance()->state, VoHeartManager::State::DEACTIVATED);
}

} // namespace
