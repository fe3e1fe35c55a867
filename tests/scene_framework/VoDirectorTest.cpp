// The director through the real engine: its start steps in order (the managers, windows and platform services
// are recording fakes, the record saves are traced through the record store), the lock and unlock passes, the
// monthly daily-pack reset and when its flags reach the disk, the level-start gate, the background steps, the
// thumbnails, the red dot, and a quit through the window's close that keeps the changed records.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ContextPool.h"
#include "data/JsonFileSystem.h"
#include "data/ResourceFileSystem.h"
#include "data/schema/DataContainer.h"
#include "engine/app/WindowEventHandler.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/StoragePaths.h"
#include "engine/text/WallClock.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "foundation/ZendaCoroutine.h"
#include "foundation/ZendaDebuger.h"
#include "game_helpers/CommonFunc.h"
#include "scene_framework/DirectorServices.h"
#include "scene_framework/IPlatformServices.h"
#include "scene_framework/VoDirector.h"
#include "tests/support/TempDir.h"

namespace {

// --- a hand-made data file ---------------------------------------------------------------------------------------

std::string Varint(std::uint64_t v) {
    // Emits seven bits at a time, lowest first, with the top bit set on each byte that has another
    // after it. The do-while makes zero give one byte instead of none. For example, 300 gives 0x2C
    // with the top bit set (0xAC), then 0x02.
    std::string out;
    do {
        std::uint8_t byte = v & 0x7F;
        v >>= 7;
        out.push_back(static_cast<char>(v != 0 ? byte | 0x80 : byte));
    } while (v != 0);
    return out;
}
std::string Field(int field, const std::string& bytes) {
    // The tag is the field number shifted left by three, plus wire type 2 for length-delimited, so
    // strings and nested messages share this helper. Field 20 gives 162, which needs two bytes
    // (0xA2 0x01); that is why the tag itself goes through Varint.
    return Varint(static_cast<std::uint64_t>(field) << 3 | 2) + Varint(bytes.size()) + bytes;
}
std::string Level(const std::string& key, int index) {
    // Field 1 is a plain number, so its tag is written with wire type 0 (1 << 3 = 8) and has no
    // length. An index of 0 is written out too, as the bytes 08 00. The key goes in field 99; it
    // is the name under which the level's record is later saved.
    return Varint(1 << 3) + Varint(static_cast<std::uint64_t>(index)) + Field(22, "0100040600") + Field(99, key);
}
// `packs` packs of two levels ("pack_<p>", "lv_<p>_<l>") and twelve daily packs of two ("daily_<d>", "dl_<d>_<l>").
std::string RootFile(int packs) {
    std::string root = Field(1, Field(99, "game"));
    // Repeated fields are simply appended one after the other, and the reader keeps their order,
    // so the pack written p-th is the one Pack(p) returns. With packs = 3 the keys run from pack_0
    // to pack_2, each holding levels with index 0 and 1.
    for (int p = 0; p < packs; ++p) {
        const std::string ps = std::to_string(p);
        root += Field(2, Field(1, "pack_" + ps) + Field(20, Level("lv_" + ps + "_0", 0)) +
                             Field(20, Level("lv_" + ps + "_1", 1)));
    }
    root += Field(3, Field(99, "mascot"));
    // Daily packs are numbered from 0 but stand for months starting in August, matching the fake's
    // start date: daily_0 is August, daily_4 December, daily_5 January and daily_11 July. The
    // tests convert with (d + 7) % 12 + 1.
    for (int d = 0; d < 12; ++d) {
        const std::string ds = std::to_string(d);
        root += Field(5, Field(1, "daily_" + ds) + Field(20, Level("dl_" + ds + "_0", 0)) +
                             Field(20, Level("dl_" + ds + "_1", 1)));
    }
    return root;
}

// --- recording fakes ---------------------------------------------------------------------------------------------

std::vector<std::string>& Trace() {
    // One list is shared by the fakes, the record store and the log subscriber, so the position of
    // a line gives its order across all of them. It outlives each test, which is why SetUp and
    // TearDown clear it.
    static std::vector<std::string> trace;
    return trace;
}

// The game's record store, with every record save traced.
class TracingFileSystem : public ResourceFileSystem {
public:
    void SaveContext(const std::string& key, const std::string& content) override {
        // The line is noted first and the save then goes on to the real store. Dropping the
        // forwarding call would leave the trace checks passing but break the tests that reopen the
        // store with Relaunch.
        Trace().push_back("save " + key);
        ResourceFileSystem::SaveContext(key, content);
    }
};

// Most calls only leave a trace line. The heart count and the cleared flag are plain fields, so a
// test can change them through services_ after the director has started.
class FakeServices : public IDirectorServices {
public:
    int hearts = 5;
    bool todayCleared = false;

    void InitializeGifts() override { Trace().push_back("gifts"); }
    void InitializeSixthHeart() override { Trace().push_back("sixth heart"); }
    void InitializeHearts() override { Trace().push_back("hearts"); }
    int GetHeartCount() override { return hearts; }
    void InitializeTheme() override { Trace().push_back("theme"); }
    void InitGuidePopup(engine::GameObject* guide) override {
        Trace().push_back("guide " + (guide != nullptr ? guide->name() : std::string("none")));
    }
    // These two dates bound the first year of daily packs, August 2018 up to August 2019. The
    // first-start test takes its expected keys from them: months 8 to 12 belong to 2018 and months
    // 1 to 7 to 2019.
    engine::DateTime DailyStartDate() override { return engine::DateTime(2018, 8, 1); }
    engine::DateTime DailyResetDate() override { return engine::DateTime(2019, 8, 1); }
    bool IsTodayGameCleared() override { return todayCleared; }
    // Like the scene manager, every scene entry saves the preference store.
    void ChangeScene(const std::string& name) override {
        Trace().push_back("change " + name);
        // This makes the scene change a commit point during the director's start. What the start
        // steps put in the store before it reaches the disk here, without a pause or a quit.
        engine::PreferenceStore::Instance().Save();
    }
    void ShowLoading(const std::string& text, float seconds) override {
        // The seconds are cut to a whole number so that the line has a fixed text: 10.0f reads as
        // "loading Loading 10".
        Trace().push_back("loading " + text + " " + std::to_string(static_cast<int>(seconds)));
    }
    void CloseLoading() override { Trace().push_back("close loading"); }
    void ShowInternalAd() override { Trace().push_back("internal ad"); }
    void ShowTopTip(const std::string& text) override { Trace().push_back("top tip " + text); }
    void ShowMessageBox(const std::string& text) override { Trace().push_back("message box " + text); }
};

// The fixture owns this object and installs it by address. Its switches are read at each call, so
// a test can change the ads type, the wrapper state or the network between two calls to the same
// director.
class FakePlatform : public IPlatformServices {
public:
    AdsType adsType = AdsType::DEBUG;
    bool hasInit = false;
    bool online = true;
    std::function<void(bool)> networkCallback;

    void SetAdSwitches(AdsType, bool) override {}
    void SetEnableFireBase(bool) override {}
    AdsType GetAdsType() const override { return adsType; }
    bool AdHasInit() const override { return hasInit; }
    void AdInit() override { Trace().push_back("ad init"); }
    void ShowRewardedAd(std::function<void()>, std::function<void()>) override {}
    void FirebaseInit() override { Trace().push_back("firebase init"); }
    bool GetBoolGameVideoLink() const override { return false; }
    void EventGameLinkOut() override {}
    bool IsNetConnect() const override { return online; }
    void RegisterNetworkChange(std::function<void(bool)> callback) override {
        Trace().push_back("network registered");
        // The callback is kept and not called, so nothing that depends on the network report runs
        // until a test invokes it by hand.
        networkCallback = std::move(callback);
    }
    bool IsEditorPlatform() const override { return false; }
    void StartStoreByIdentifier(const std::string&, const std::string&) override {}
    void RegisterHeartAlarm() override { Trace().push_back("heart alarm"); }
    void RegisterDailyAlarm() override { Trace().push_back("daily alarm"); }
    void RegisterTodayDailyGameAlarm() override { Trace().push_back("today daily game alarm"); }
    void RegisterSpinAlarm() override { Trace().push_back("spin alarm"); }
    void RegisterComebackAlarm() override { Trace().push_back("comeback alarm"); }
};

// Wakes when the director activates the quest object.
class QuestProbe : public engine::Behaviour {
protected:
    void Awake() override { Trace().push_back("quest awake"); }
};

// --- the fixture -------------------------------------------------------------------------------------------------

class VoDirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::SetEchoToStderr(false);
        // Only the line that ends the director's start is let into the trace; other log output
        // would make the exact comparisons depend on unrelated messages.
        logToken_ = engine::Log::Subscribe([](engine::LogLevel, std::string_view text) {
            if (text.find("VoDirector Start() End") != std::string_view::npos)
                Trace().push_back("log " + std::string(text));
        });
        // The folders come first because an output file stream does not create missing
        // directories; SetPacks writes into assets right after. MASTER is the same postfix that
        // OpenStore gives to the data container.
        std::filesystem::create_directories(root_ / "assets" / "thumb" / "MASTER");
        std::filesystem::create_directories(root_ / "data");
        engine::StoragePaths::SetAssetsRoot((root_ / "assets").string());
        engine::StoragePaths::SetDataRoot((root_ / "data").string());
        SetPacks(3);
        ResetStores();
        OpenStore();
        // The clock stands still at noon on 10 March 2026. The expected reset keys follow from it:
        // January to March belong to 2026, April to December to 2025.
        engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Local));
        CommonFunc::Reset();
        ZendaDebuger::Debuger::Reset();
        EventManager::Reset();
        VoDirector::ResetStatics();
        DirectorServices::Install(std::make_unique<FakeServices>());
        // Ownership of the fake has moved into DirectorServices; this is a borrowed pointer, good
        // until DirectorServices::Reset in TearDown.
        services_ = static_cast<FakeServices*>(DirectorServices::Get());
        IPlatformServices::Install(&platform_);
        // Turned on here so that finding it off after a start proves the director switched it off.
        engine::Input::SetMultiTouchEnabled(true);
        Trace().clear();
    }
    void TearDown() override {
        // The engine goes first, so the director and its objects are torn down while the services,
        // the platform fake and the stores are still installed.
        engine::Engine::Reset();
        VoDirector::ResetStatics();
        EventManager::Reset();
        IPlatformServices::Reset();
        DirectorServices::Reset();
        ResetStores();
        engine::WallClock::Reset();
        CommonFunc::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
        Trace().clear();
    }

    void SetPacks(int packs) {
        // The stream is a temporary, so the file is closed and complete when this statement ends.
        // Data that has already been read does not change with it, which is why tests that call
        // this themselves follow it with Relaunch.
        std::ofstream(root_ / "assets" / "Data.Root.MASTER.bin", std::ios::binary) << RootFile(packs);
    }
    static void ResetStores() {
        // Parsed data, record contexts, the record store and the preferences are dropped together.
        // If one of them stayed, a relaunch could find its values in memory and would no longer
        // prove that they were on the disk.
        DataContainer::Reset();
        ContextPool::Reset();
        JsonFileSystem::SetFileSystem(nullptr);
        engine::PreferenceStore::ResetInstance();
    }
    void OpenStore() {
        engine::PreferenceStore::Instance().OpenInFolder((root_ / "data").string());
        JsonFileSystem::SetFileSystem(std::make_shared<TracingFileSystem>());
        DataContainer::SetPostfix("MASTER");
    }
    // What a new run finds on the disk: the store reopened and the data read afresh.
    void Relaunch() {
        ResetStores();
        OpenStore();
    }
    void SetToday(int year, int month) {
        engine::WallClock::UseManual(engine::DateTime(year, month, 10, 12, 0, 0, engine::DateTimeKind::Local));
        // The clock and CommonFunc are reset as a pair, as in SetUp, so that nothing CommonFunc
        // holds from the earlier date is carried into the new month.
        CommonFunc::Reset();
    }

    // The "Play" scene's director with its inactive quest object and its guide popup; started on the next frame.
    VoDirector* StartDirector() {
        engine::GameObject* holder = engine::GameObject::Create("Director");
        engine::GameObject* questObject = engine::GameObject::Create("Quest", holder->transform());
        // Deactivated before the probe is added, so the probe's Awake waits for activation. Its
        // trace line then marks the moment when the director turns the quest on.
        questObject->SetActive(false);
        questObject->AddComponent<QuestProbe>();
        engine::GameObject* guide = engine::GameObject::Create("GuidePopup", holder->transform());
        VoDirector* director = holder->AddComponent<VoDirector>();
        // The two references are set after AddComponent and before the first frame, so they are
        // ready for the start steps that run in Step but not for the director's own waking.
        director->quest = questObject;
        director->guidePopup = guide;
        engine::Engine::Step();
        return director;
    }
    static std::vector<std::string> Without(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : Trace())
            if (line.rfind(prefix, 0) != 0)
                out.push_back(line);
        return out;
    }
    static std::vector<std::string> Only(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : Trace())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }
    static std::size_t IndexOf(const std::string& line) {
        // A line that is not in the trace gives the trace's size, the past-the-end position, not
        // an error.
        return static_cast<std::size_t>(std::find(Trace().begin(), Trace().end(), line) - Trace().begin());
    }
    // These helpers look the data up on each call. Use them afresh after Relaunch instead of
    // keeping a reference, because the container behind them has been reset.
    static ::Data::Root& Root() { return *DataContainer::Data(); }
    static ::Data::DailyPack& Daily(int i) { return *(*Root().dailyPacks)[static_cast<std::size_t>(i)]; }
    static ::Data::Package& Pack(int i) { return *(*Root().packages)[static_cast<std::size_t>(i)]; }
    static void GiveDailyProgress() {
        for (auto& daily : *Root().dailyPacks) {
            daily->record().isCompleted = true;
            daily->record().isRewardReceived = {true, true, true};
            for (auto& level : *daily->levels) {
                // Each field differs from a default record, and the record is saved at once, so
                // the progress exists both in memory and in the store before a director starts.
                level->record() = {true, 3, 900, 2, 1};
                level->SaveContext();
            }
            daily->SaveContext();
        }
    }
    static bool IsCleared(::Data::DailyPack& daily) {
        // The pack counts as cleared only when it is not completed, none of its rewards is
        // received and each of its levels equals a default record. A single leftover makes the
        // answer false.
        bool cleared = !daily.record().isCompleted;
        for (bool received : daily.record().isRewardReceived)
            cleared = cleared && !received;
        for (auto& level : *daily.levels)
            cleared = cleared && level->record() == ::Data::LevelRecord{};
        return cleared;
    }

    FakeServices* services_ = nullptr;
    FakePlatform platform_;

private:
    TempDir root_{"bt-director"};
    int logToken_ = 0;
};

TEST_F(VoDirectorTest, WakesThenStartsItsStepsInOrderAndStartsThePlatformOnTheNetworkReport) {
    // Stored before the director exists, so the red-dot answer below has to come from the
    // preference store.
    engine::PreferenceStore::Instance().SetInt("RED_CHARACTER_KEY", 1);
    VoDirector* director = StartDirector();

    EXPECT_EQ(VoDirector::instance(), director);
    EXPECT_EQ(DataContainer::GetPostfix(), "MASTER");
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_TRUE(director->IsClickCharacterRed());
    EXPECT_EQ(Without("save "),
              (std::vector<std::string>{
                  "gifts", "sixth heart", "hearts", "theme", "quest awake", "guide GuidePopup", "change MainScene",
                  "log TavenorTog\uFF1A========== VoDirector Start() End ==========", "loading Loading 10",
                  "internal ad", "network registered"}));
    // The lock pass saves between the quest and the guide popup, each pack before its first level; the daily
    // reset follows the guide; the unlock pass saves every pack record before the scene change.
    const std::size_t quest = IndexOf("quest awake"), guide = IndexOf("guide GuidePopup");
    // The slice starts one past the quest line and stops before the guide line, so it holds
    // exactly what was saved between those two steps.
    EXPECT_EQ(std::vector<std::string>(Trace().begin() + quest + 1, Trace().begin() + guide),
              (std::vector<std::string>{"save pack_0", "save lv_0_0", "save pack_1", "save lv_1_0", "save pack_2",
                                        "save lv_2_0"}));
    const std::size_t change = IndexOf("change MainScene");
    // Four lines are taken backwards from the scene change: one save for the first level of pack 0
    // and three for the packs. Counting from the end keeps the daily reset's saves, which come
    // earlier, out of the slice. More packs in the file would need a larger number.
    const std::vector<std::string> unlock(Trace().begin() + change - 4, Trace().begin() + change);
    EXPECT_EQ(unlock, (std::vector<std::string>{"save lv_0_0", "save pack_0", "save pack_1", "save pack_2"}));

    Trace().clear();
    // Calling an empty std::function throws, so the test stops here if the director registered
    // nothing.
    ASSERT_TRUE(platform_.networkCallback);
    platform_.networkCallback(false); // whatever flag it is given
    EventManager::DispatchEvent(EventKey::MOB_AD_INIT);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"firebase init", "ad init", "close loading"}));
}

TEST_F(VoDirectorTest, FirstStartLocksAllButPackZeroOpensFirstLevelsMarksTheFirstYearAndClearsEveryDailyPack) {
    // Progress is stored first; without it the daily packs would already look cleared and the
    // checks below would prove nothing.
    GiveDailyProgress();
    StartDirector();

    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Pack(p).record().isLocked, p != 0) << p;
        // The first level is opened in locked packs as well, so opening does not depend on the
        // pack's lock; the second level stays closed in each pack.
        EXPECT_TRUE((*Pack(p).levels)[0]->record().isOpened) << p;
        EXPECT_FALSE((*Pack(p).levels)[1]->record().isOpened) << p;
    }
    EXPECT_EQ(prefs.GetInt("DAILY_DATA_PREV_RESET"), 1);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(prefs.GetInt(VoDirector::GetResetKey(month, month >= 8 ? 2018 : 2019)), 1) << month;
    // The arguments are month then year, but the key has the year first, and the month has no
    // leading zero.
    EXPECT_EQ(VoDirector::GetResetKey(7, 2019), "DAILY_DATA_RESET_2019_7");
    // Today is 10 March 2026: every month's latest start (April 2025 .. March 2026) is new.
    for (int d = 0; d < 12; ++d) {
        EXPECT_TRUE(IsCleared(Daily(d))) << d;
        // Index 7 gives (7 + 7) % 12 + 1 = 3, so March 2026, the current month. Index 8 gives
        // April, whose latest start was in 2025.
        const int month = (d + 7) % 12 + 1;
        EXPECT_EQ(prefs.GetInt(VoDirector::GetResetKey(month, month <= 3 ? 2026 : 2025)), 1) << d;
    }
}

TEST_F(VoDirectorTest, MonthlyResetClearsOnlyTheDailyPackOfTheNewMonthOnce) {
    struct Case {
        int year, month, pack;
    };
    // The third number is the index of the pack that must be cleared. The cases include both ends
    // of the list (August is 0, July is 11) and the turn of the year, where December 2026 is 4 and
    // January 2027 is 5.
    for (const Case c : {Case{2026, 3, 7}, Case{2026, 8, 0}, Case{2026, 12, 4}, Case{2027, 1, 5}, Case{2026, 7, 11}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        engine::Engine::Reset();
        Relaunch();
        SetToday(c.year, c.month);
        engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
        // All cases share one folder, so keys and records left by the previous case are wiped
        // before this one is set up.
        prefs.DeleteAll();
        prefs.SetInt("DAILY_DATA_PREV_RESET", 1);
        // Every month but the current one is marked done for its latest start. For March 2026 that
        // is April to December 2025 and January and February 2026, leaving 2026_3 as the one
        // unmarked key.
        for (int month = 1; month <= 12; ++month)
            if (month != c.month)
                prefs.SetInt(VoDirector::GetResetKey(month, month <= c.month ? c.year : c.year - 1), 1);
        GiveDailyProgress();

        StartDirector();
        for (int d = 0; d < 12; ++d)
            EXPECT_EQ(IsCleared(Daily(d)), d == c.pack) << d;
        EXPECT_EQ(prefs.GetInt(VoDirector::GetResetKey(c.month, c.year)), 1);

        // A second start in the same month clears nothing.
        engine::Engine::Reset();
        // The first start cleared one pack, so progress is given again. The stores are kept this
        // time, and the key marked by that start is what must hold the second one back.
        GiveDailyProgress();
        StartDirector();
        for (int d = 0; d < 12; ++d)
            EXPECT_FALSE(IsCleared(Daily(d))) << d;
    }
}

TEST_F(VoDirectorTest, ClearedDailyRecordsReachTheDiskBeforeTheirMonthIsMarkedDone) {
    GiveDailyProgress();
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    // Puts the progress on the disk before the start, so a commit that marked a month without its
    // cleared record would leave a real mismatch there.
    prefs.Save();
    // At every commit, a month marked done has its daily pack already cleared in the same or an earlier commit.
    std::vector<std::string> faults;
    int commits = 0;
    prefs.SetBeforeCommitHook([&] {
        ++commits;
        for (int d = 0; d < 12; ++d) {
            const int month = (d + 7) % 12 + 1;
            const std::string key = VoDirector::GetResetKey(month, month <= 3 ? 2026 : 2025);
            // A record with progress contains "true" in its stored text and a cleared one does
            // not. A marked month whose text still has it is a fault, noted once for each commit
            // that shows it.
            if (prefs.GetInt(key) == 1 &&
                prefs.GetString("daily_" + std::to_string(d)).find("true") != std::string::npos)
                faults.push_back(key);
        }
    });
    StartDirector();
    // The hook holds references to this test's locals, so it is removed as soon as the start is
    // over.
    prefs.SetBeforeCommitHook(nullptr);
    // An empty fault list means something only if the hook has run at least once.
    EXPECT_GT(commits, 0);
    EXPECT_EQ(faults, std::vector<std::string>{});

    // Killed now (no pause, no quit): the next run finds the months cleared and marked.
    engine::Engine::Reset();
    Relaunch();
    for (int d = 0; d < 12; ++d)
        EXPECT_TRUE(IsCleared(Daily(d))) << d;
    // The store is asked for again because Relaunch has reset the instance that prefs was taken
    // from.
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt(VoDirector::GetResetKey(3, 2026)), 1);
}

TEST_F(VoDirectorTest, UnlockPassFollowsTheClearStateOfThePreviousPack) {
    SetPacks(5);
    // The file now has five packs, but the data must be read afresh before Pack(3) and Pack(4)
    // exist.
    Relaunch();
    for (int p = 0; p < 3; ++p) {
        Pack(p).record().isCleared = true;
        Pack(p).SaveContext();
    }
    StartDirector();
    std::vector<bool> locked;
    for (int p = 0; p < 5; ++p)
        locked.push_back(Pack(p).record().isLocked);
    // Packs 1 to 3 open because the pack before each is cleared. Pack 3 is not cleared, so pack 4
    // stays locked; pack 0 has no pack before it and is open.
    EXPECT_EQ(locked, (std::vector<bool>{false, false, false, false, true}));

    // The stored records agree.
    engine::PreferenceStore::Instance().Save();
    engine::Engine::Reset();
    Relaunch();
    // No director is started after the relaunch, so these values come from the stored records and
    // not from another unlock pass.
    EXPECT_FALSE(Pack(3).record().isLocked);
    EXPECT_TRUE((*Pack(3).levels)[0]->record().isOpened);
    EXPECT_TRUE(Pack(4).record().isLocked);
}

TEST_F(VoDirectorTest, IsStartGameAnswersByAdsTypeWrapperStartAndNetwork) {
    struct Case {
        AdsType ads;
        bool hasInit, online, answer;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {AdsType::CLOSE, false, false, true, {}},
        {AdsType::DEBUG, true, true, true, {}},
        {AdsType::RELEASE, true, false, false, {"message box NETWORK ERROR\nUNABLE TO CONNECT\nTHE GAME"}},
        {AdsType::DEBUG, false, true, false, {"top tip Wait For The Game Data To Load"}},
    };
    // One director serves all four cases, which also shows that the answer is worked out on each
    // call and not fixed at the start.
    VoDirector* director = StartDirector();
    for (const Case& c : cases) {
        platform_.adsType = c.ads;
        platform_.hasInit = c.hasInit;
        platform_.online = c.online;
        Trace().clear();
        EXPECT_EQ(director->IsStartGame(), c.answer);
        // The whole trace is compared, so a positive answer must also show nothing, and a refusal
        // must show exactly its one message.
        EXPECT_EQ(Trace(), c.shown);
    }
}

TEST_F(VoDirectorTest, GoingToTheBackgroundSavesEveryRecordThenRegistersTheAlarms) {
    SetPacks(1);
    Relaunch();
    StartDirector();
    (*Pack(0).levels)[1]->record(); // read, so that every record of the pack is held (unread ones are not saved)
    // With three hearts the heart alarm is left out; with two it comes first. The second round
    // also shows that a resumed game goes through the same steps again.
    for (const auto& [hearts, alarms] : std::vector<std::pair<int, std::vector<std::string>>>{
             {3, {"daily alarm", "comeback alarm"}}, {2, {"heart alarm", "daily alarm", "comeback alarm"}}}) {
        services_->hearts = hearts;
        Trace().clear();
        engine::Application::SetPaused(true);
        EXPECT_EQ(Without("save "), alarms) << hearts;
        // Levels are saved before the pack that holds them. The daily packs below follow the same
        // order, so one pack and twelve daily packs make 39 lines.
        std::vector<std::string> saves = {"save lv_0_0", "save lv_0_1", "save pack_0"};
        for (int d = 0; d < 12; ++d)
            for (const std::string& key :
                 {"dl_" + std::to_string(d) + "_0", "dl_" + std::to_string(d) + "_1", "daily_" + std::to_string(d)})
                saves.push_back("save " + key);
        EXPECT_EQ(Only("save "), saves) << hearts;
        Trace().clear();
        // Coming back to the foreground must leave no trace at all: no saves and no alarms.
        engine::Application::SetPaused(false);
        EXPECT_EQ(Trace(), std::vector<std::string>{}) << hearts;
    }
}

TEST_F(VoDirectorTest, ClosingTheWindowSavesTheChangedRecordsForTheNextRun) {
    StartDirector();
    (*Pack(1).levels)[1]->record().clearCount = 4;
    // Neither change is followed by SaveContext, so they can reach the next run only if the quit
    // saves them.
    Pack(1).record().isCleared = true;

    engine::WindowEventHandler window;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.Handle(quit);
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // Exactly one line is expected, so the background steps must run once on a quit, not twice.
    EXPECT_EQ(Only("comeback"), std::vector<std::string>{"comeback alarm"});

    engine::Engine::Reset();
    Relaunch();
    EXPECT_EQ((*Pack(1).levels)[1]->record().clearCount, 4);
    EXPECT_TRUE(Pack(1).record().isCleared);
}

TEST_F(VoDirectorTest, RedDotFlagIsStoredAndClearedOnlyWhenSet) {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    VoDirector* director = StartDirector();
    EXPECT_FALSE(director->IsClickCharacterRed());
    director->OnClickCharacterRed();
    // Clicking while the flag is unset must not write even a zero, hence the check for the key
    // itself and not its value.
    EXPECT_FALSE(prefs.HasKey("RED_CHARACTER_KEY"));
    director->SetClickCharacterRed();
    EXPECT_TRUE(director->IsClickCharacterRed());
    EXPECT_EQ(prefs.GetInt("RED_CHARACTER_KEY"), 1);
    director->OnClickCharacterRed();
    EXPECT_FALSE(director->IsClickCharacterRed());
    // The default of -1 tells a stored 0 from a missing key: the click overwrites the flag and
    // does not delete it.
    EXPECT_EQ(prefs.GetInt("RED_CHARACTER_KEY", -1), 0);
}

TEST_F(VoDirectorTest, ThumbnailsLoadAFrameLaterOnceEachAndAMissingOneIsStoredAsNone) {
    // An empty mesh: header, no vertices, no indices, zero bounds.
    std::string mesh = "BTMS";
    // Ten four-byte words follow the four-letter mark, 44 bytes in all, copied in the byte order
    // of the machine running the test.
    for (std::uint32_t word : {1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u})
        mesh.append(reinterpret_cast<const char*>(&word), 4);
    const auto file =
        std::filesystem::path(engine::StoragePaths::AssetsRoot()) / "thumb" / "MASTER" / "lv_thumb_1_0.mesh";
    // Only level 0 of pack 1 gets a file, so the same run covers a mesh that loads and one that is
    // missing.
    std::ofstream(file, std::ios::binary) << mesh;
    StartDirector();

    int calls = 0;
    VoDirector::BuildLevelMeshDic(1, [&] { ++calls; });
    // Nothing may happen inside the call itself; the loading and the callback both wait for the
    // next frame.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(VoDirector::levelMeshes.empty());
    engine::Engine::Step();
    EXPECT_EQ(calls, 1);
    // The missing mesh has an entry too, holding null, so the size is 2. The test stops here on
    // another size because at() throws for an absent key.
    ASSERT_EQ(VoDirector::levelMeshes.size(), 2u);
    EXPECT_NE(VoDirector::levelMeshes.at("lv_thumb_1_0"), nullptr);
    EXPECT_EQ(VoDirector::levelMeshes.at("lv_thumb_1_1"), nullptr);

    // Loaded once: a later run of the same pack keeps what it has even when the file is gone.
    std::filesystem::remove(file);
    VoDirector::BuildLevelMeshDic(1, nullptr);
    engine::Engine::Step();
    EXPECT_NE(VoDirector::levelMeshes.at("lv_thumb_1_0"), nullptr);

    // The run's statics go with the director's scene.
    VoDirector::isRatePopupOpened = true;
    engine::Engine::Shutdown();
    EXPECT_EQ(VoDirector::instance(), nullptr);
    EXPECT_TRUE(VoDirector::levelMeshes.empty());
    EXPECT_FALSE(VoDirector::isRatePopupOpened);
}

} // namespace
