// The sixth heart's countdown on a manual wall clock in a daylight-saving zone: the stored end, the per-second
// steps in game time, the listeners, the resynchronisation back from the background, and unreadable ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Wallet.h"
#include "data/WalletInstance.h"
#include "economy/VoHeartAddMgt.h"
#include "economy/VoHeartManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/WallClock.h"
#include "tests/support/DiskStore.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

// Checks the day-long countdown to the sixth heart: a first start stores its end in the
// preferences, frames take seconds off the time left, and a later start or a return from the
// background works out the rest again from the stored end. The fixture puts in a manual wall
// clock, a time zone and a log listener, and Start plays one launch of the app over whatever the
// preferences hold. Tests that need an earlier state write it before Start, and Listen comes after
// Start because Start makes the listeners' owner anew.
class VoHeartAddMgtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because it also resets the log and the clock, which the next lines set up.
        Reset();
        engine::Log::SetEchoToStderr(false);
        // The text arrives as a view, so each error is copied into a string that the tests can
        // count later.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(text);
        });
        clock = &engine::WallClock::UseManual(engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::Engine::Reset();
        VoHeartAddMgt::ResetInstance();
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        Kelpwise::Wallet::ResetForTests();
        engine::WallClock::Reset();
        engine::PreferenceStore::ResetInstance();
        engine::Log::Reset();
    }
    // A start of the app: the previous run is gone and the director initialises a fresh manager.
    VoHeartAddMgt& Start() {
        // The preferences are left alone here, which makes a second Start a restart: the stored
        // end and the flags outlive the manager.
        engine::Engine::Reset();
        VoHeartAddMgt::ResetInstance();
        owner = engine::GameObject::Create("Listener");
        auto* manager = engine::GameObject::Create("Managers")->AddComponent<VoHeartAddMgt>();
        manager->Initialize();
        return *manager;
    }
    // Listeners owned by the object `owner`: every update's whole seconds, and the finished calls.
    void Listen(VoHeartAddMgt& manager) {
        // Subscribing reports the time left at once, so the first entry in updates comes from here
        // and not from a frame.
        manager.SubscribeUpdate(engine::Delegate<engine::TimeSpan>::Bind(
            owner, "update", [this](engine::TimeSpan left) { updates.push_back(left.TotalSeconds()); }));
        manager.SubscribeFinished(engine::Delegate<>::Bind(owner, "finished", [this] { ++finished; }));
    }
    static engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

    engine::ManualWallClock* clock = nullptr;
    engine::GameObject* owner = nullptr;
    std::vector<double> updates;
    int finished = 0;
    std::vector<std::string> errors;
    // As a member it is in place before SetUp runs and lasts until after TearDown.
    testsupport::ScopedTimeZone timeZone;
};

TEST_F(VoHeartAddMgtTest, TheFirstStartStoresTheEndADayAheadAndTheCountdownStepsOnceASecondOfGameTime) {
    VoHeartAddMgt& manager = Start();
    EXPECT_EQ(Prefs().GetInt("MjHaveLogin", 0), 1);
    // 2024-01-02 00:00:00 UTC, marked as a local time.
    EXPECT_EQ(Prefs().GetString("NextLiveAddTime"), "-8584974532854775808");
    Listen(manager);
    EXPECT_EQ(updates, std::vector<double>{86400.0});
    EXPECT_EQ(finished, 0);

    // Frames of 0.3 s: a step on every fourth, the time past the second dropped.
    for (int frame = 1; frame <= 8; ++frame)
        engine::Engine::Advance(0.3);
    // Frames 4 and 8 each bring the running time to 1.2 s and take one whole second off.
    EXPECT_EQ(updates, (std::vector<double>{86400.0, 86399.0, 86398.0}));

    // A listener whose owner is gone is no longer called.
    engine::Destroy(owner);
    engine::Engine::Step();
    for (int frame = 1; frame <= 4; ++frame)
        engine::Engine::Advance(0.3);
    EXPECT_EQ(updates.size(), 3u);
    // The countdown goes on without its listener: the third step leaves 86400 - 3 = 86397 s while
    // updates stays at three entries.
    EXPECT_EQ(manager.timeSpanCd, engine::TimeSpan::FromSeconds(86397));
}

TEST_F(VoHeartAddMgtTest, TheLastStepEndsTheCountdownAndMarksTheHeartToBeReceived) {
    VoHeartAddMgt& manager = Start();
    // Set by hand so that one step reaches the end: 1.5 s less one second leaves 0.5 s, less than
    // a full step, and the countdown finishes there without reporting a zero.
    manager.timeSpanCd = engine::TimeSpan::FromSeconds(1.5);
    Listen(manager);
    // Drops the 1.5 that subscribing just reported, so only the frames' updates are compared.
    updates.clear();
    engine::Engine::Step(2);
    for (int frame = 1; frame <= 4; ++frame)
        engine::Engine::Advance(0.3);
    EXPECT_EQ(updates, std::vector<double>{0.5});
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(manager.RunningCd);
    EXPECT_EQ(Prefs().GetInt("MjHaveLiveReceive", 0), 1);
    for (int frame = 1; frame <= 8; ++frame)
        engine::Engine::Advance(0.3);
    EXPECT_EQ(finished, 1);
}

TEST_F(VoHeartAddMgtTest, AStartAfterTheEndFinishesAtOnce) {
    Start();
    // The stored end lies 24 h after the first start, so the second start comes an hour too late
    // for it.
    clock->Advance(engine::TimeSpan::FromHours(25));
    VoHeartAddMgt& later = Start();
    EXPECT_FALSE(later.RunningCd);
    EXPECT_EQ(Prefs().GetInt("MjHaveLiveReceive", 0), 1);
    // A listener that subscribes after the end is still told: zero seconds left and one finished
    // call.
    Listen(later);
    EXPECT_EQ(updates, std::vector<double>{0.0});
    EXPECT_EQ(finished, 1);
}

TEST_F(VoHeartAddMgtTest, BackFromTheBackgroundTheCountdownFollowsTheStoredEnd) {
    VoHeartAddMgt& manager = Start();
    Listen(manager);
    engine::Engine::Step();

    engine::Application::SetPaused(true);
    clock->Advance(engine::TimeSpan::FromHours(10));
    engine::Application::SetPaused(false);
    EXPECT_TRUE(manager.RunningCd);
    // Taken from the stored end, 24 h - 10 h, because no frame counted off the hours away.
    EXPECT_EQ(manager.timeSpanCd, engine::TimeSpan::FromHours(14));
    EXPECT_EQ(finished, 0);

    engine::Application::SetPaused(true);
    clock->Advance(engine::TimeSpan::FromHours(15));
    // 10 h + 15 h is an hour past the end, so the return itself finishes the countdown, with no
    // frame run in between.
    engine::Application::SetPaused(false);
    EXPECT_FALSE(manager.RunningCd);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Prefs().GetInt("MjHaveLiveReceive", 0), 1);
    // Stopped: neither frames nor a later return call the listeners again.
    updates.clear();
    for (int frame = 1; frame <= 8; ++frame)
        engine::Engine::Advance(0.3);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(finished, 1);
}

TEST_F(VoHeartAddMgtTest, TheReceivedHeartRaisesTheMaximumBeforeTheHeartsStart) {
    // The state of an earlier run with the sixth heart already received: Start then runs no
    // countdown and only raises the maximum.
    Prefs().SetInt("MjHaveLogin", 1);
    Prefs().SetInt("MjHaveLiveAdd", 1);
    // Has to exist before VoHeartManager::Initialize, which puts the first five hearts into the
    // current wallet.
    Kelpwise::WalletInstance wallet;
    wallet.Load();
    VoHeartAddMgt& manager = Start();
    EXPECT_FALSE(manager.RunningCd);
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);
    engine::GameObject::Create("Hearts")->AddComponent<VoHeartManager>();
    VoHeartManager::Initialize();
    // The first-run grant of five stops short of the new maximum.
    EXPECT_EQ(VoHeartManager::GetHeartCount(), 5);
    EXPECT_FALSE(VoHeartManager::IsHeartMaximum());
}

// On a store on disk: the sixth heart received is one commit, and the next start reads it back.
TEST_F(VoHeartAddMgtTest, TheSixthHeartReceivedIsOneCommitThatTheNextStartReadsBack) {
    testsupport::DiskStore disk;
    ASSERT_TRUE(disk.Opened());
    Prefs().SetInt("MjHaveLogin", 1);
    Prefs().SetInt("MjHaveLiveReceive", 1);
    ASSERT_TRUE(Prefs().Save());
    // Clears the commit made by the preparation, so the count below belongs to the receipt alone.
    disk.Reset();
    // Called with no manager created: the receipt needs only the stored flags, and it raises the
    // maximum without waiting for a start.
    EXPECT_TRUE(VoHeartAddMgt::ReceiveSixthHeart());
    EXPECT_EQ(disk.Commits(), 1);
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);

    ASSERT_TRUE(disk.Reopen());
    // Forgets the raised maximum held in memory, so the 6 below has to come from the disk.
    VoHeartManager::ResetStatics();
    VoHeartAddMgt& manager = Start();
    EXPECT_EQ(VoHeartManager::MaxHeart, 6);
    EXPECT_FALSE(VoHeartAddMgt::HaveLiveNeedReceive());
    EXPECT_FALSE(manager.RunningCd);
}

TEST_F(VoHeartAddMgtTest, AnUnreadableEndCountsAsPassedAndAFarEndIsKept) {
    struct Case {
        const char* what;
        std::string stored;
        bool running;
        engine::TimeSpan left;
        bool error;
    };
    // Midnight in the test's zone is 23:00 UTC of the day before, so the time left is 60 days less
    // an hour, not a round 60 days.
    const engine::DateTime farEnd(2024, 3, 1, 0, 0, 0, engine::DateTimeKind::Local);
    // A local time is stored as its UTC ticks with the top bit set. Taking that bit off the third
    // value gives 9223372036854775808 - 6067993060854775808 = 3155378976000000000, one tick past
    // the last date a DateTime can hold.
    const Case cases[] = {
        {"not a number", "abc", false, {}, true},
        {"a number and more", "638397504000000000x", false, {}, true},
        {"past the last date, marked local", "-6067993060854775808", false, {}, true},
        {"past the last date, marked UTC", "9223372036854775807", false, {}, true},
        {"clock set back: two months ahead", std::to_string(farEnd.ToBinary()), true,
         farEnd.ToUniversalTime() - engine::WallClock::UtcNow(), false},
    };
    for (const Case& c : cases) {
        // Drops the flags of the case before; a MjHaveLiveReceive left at 1 would fail the case
        // that is still running.
        engine::PreferenceStore::ResetInstance();
        errors.clear();
        Prefs().SetInt("MjHaveLogin", 1);
        Prefs().SetString("NextLiveAddTime", c.stored);
        VoHeartAddMgt& manager = Start();
        EXPECT_EQ(manager.RunningCd, c.running) << c.what;
        EXPECT_EQ(manager.timeSpanCd, c.left) << c.what;
        EXPECT_EQ(Prefs().GetInt("MjHaveLiveReceive", 0), c.running ? 0 : 1) << c.what;
        EXPECT_EQ(errors.size(), c.error ? 1u : 0u) << c.what;
    }
}

} // namespace
