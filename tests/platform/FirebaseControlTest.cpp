/*
 * Drives the Firebase facade through its start and its event forwarders over scripted analytics
 * and remote configuration. The start runs across frames: Init begins it, stepping the engine lets
 * the dependency and remote answers arrive, and a FIRE_BASE_REMOTE_CFG_INIT event reports how the
 * remote part ended. The fixture records that event's payloads and the log lines, and tests step
 * frames until a payload appears. Analytics and remote values become ready separately, so the
 * tests check both flags, what is sent or answered before readiness, and what a refused or failed
 * start leaves behind.
 */
#include "platform/FirebaseControl.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "tests/platform/PlatformFixture.h"

namespace {

using engine::DependencyStatus;

class FirebaseControlTest : public PlatformFixture {
protected:
    // Also called by hand between the cases of a table, when the fixture object lives on. That is
    // why the records are emptied here and the facade pointer is fetched again after the base
    // set-up.
    void SetUp() override {
        PlatformFixture::SetUp();
        ZendaDebuger::Debuger::Reset();
        lines_.clear();
        payloads_.clear();
        linkWhenRaised_ = false;
        // The desktop remote configuration brings the shipped values asset.
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
        EventManager::AddEventListener(
            EventKey::FIRE_BASE_REMOTE_CFG_INIT,
            EventManager::Listener::Bind(this, owner_, "OnCfg", [this](EventMessageArgs* args) {
                // A missing argument or a value that is not a bool is recorded as nullopt. It then
                // differs from both true and false, so comparing the payloads also checks the
                // type.
                const engine::Variant value =
                    args != nullptr ? args->Get("FIRE_BASE_REMOTE_CFG_INIT") : engine::Variant();
                const bool* ok = value.GetIf<bool>();
                payloads_.push_back(ok != nullptr ? std::optional<bool>(*ok) : std::nullopt);
                // Read inside the listener to catch the order of steps: it is true only if the
                // remote values can already be read while the event is being raised.
                linkWhenRaised_ = FirebaseControl::Instance()->GetBoolGameVideoLink();
            }));
        FirebaseConfig::SetIsEnableFireBase(true);
        facade_ = FirebaseControl::Instance();
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        engine::StoragePaths::Reset();
    }

    // Frames until the remote start has reported (the event), at most `frames`.
    void StepUntilReported(int frames = 12) {
        for (int i = 0; i < frames && payloads_.empty(); ++i)
            engine::Engine::Step(1);
    }
    // Compares whole lines, prefix included. A search for part of a line would not do, since the
    // line that opens the init wait is also the beginning of the one that closes it.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
    }

    engine::LifeToken owner_;
    FirebaseControl* facade_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<std::optional<bool>> payloads_;
    bool linkWhenRaised_ = false;
};

// Every forwarder writes its debug line; its event goes only once analytics is ready, as a bare name.
TEST_F(FirebaseControlTest, TheForwardersSendTheirEventOnlyOnceAnalyticsIsReady) {
    struct Case {
        std::function<void(FirebaseControl&)> call;
        const char* line;
        const char* event; // null: none, even when ready
    };
    // The four stage calls mark out when a stage event is sent: (1, 10) sends one, while (1, 11),
    // (2, 1) and (1, 0) only write their line. The line shows the second argument alone, so (2, 1)
    // logs 1.
    const std::vector<Case> cases = {
        {[](FirebaseControl& f) { f.EventGameStage(1, 10); }, "FireBase 通关关卡:10", "stage_stay_nums_10"},
        {[](FirebaseControl& f) { f.EventGameStage(1, 11); }, "FireBase 通关关卡:11", nullptr},
        {[](FirebaseControl& f) { f.EventGameStage(2, 1); }, "FireBase 通关关卡:1", nullptr},
        {[](FirebaseControl& f) { f.EventGameStage(1, 0); }, "FireBase 通关关卡:0", nullptr},
        {[](FirebaseControl& f) { f.EventGameProps(2); }, "FireBase 道具使用2:", "playing_item_usenums_2"},
        {[](FirebaseControl& f) { f.EventGameCollection(3); }, "FireBase 收集完成3:", "collection_nums_3"},
        {[](FirebaseControl& f) { f.EventGameDecorateTag(5); }, "FireBase 装饰5:", "pemmo_tag5_num"},
        {[](FirebaseControl& f) { f.EventGameHeartBuy(2); }, "FireBase 购买体力2:", "hearts_item2"},
        {[](FirebaseControl& f) { f.EventVideoRefillEnergy(); }, "FireBase 看视频获得体力", "video_refill_energy"},
        {[](FirebaseControl& f) { f.EventGoldenCoinRefillEnergy(); }, "FireBase 金币获得体力",
         "goldencoin_refill_energy"},
        {[](FirebaseControl& f) { f.EventGameReliveCostCoin(); }, "FireBase 消耗金币复活", "revive_cost_coin"},
        {[](FirebaseControl& f) { f.EventGameReliveWatchAd(); }, "FireBase 看视频复活", "revive_watch_ad"},
        {[](FirebaseControl& f) { f.EventGameWatchVideoGetCion(); }, "FireBase 看视频获取金币",
         "store_goldencoin_reward"},
        {[](FirebaseControl& f) { f.EventDailySpinWatchVideo(); }, "FireBase DailySpin", "daily_spin"},
        {[](FirebaseControl& f) { f.BreakUpperLimit(); }, "FireBase 体力上限", "break_upper_limit"},
        {[](FirebaseControl& f) { f.EventGameLinkOut(); }, "互导点击人数", "gamelinkout_nums"},
        {[](FirebaseControl& f) { f.EventGameAdFailLoad(); }, "广告加载失败", "cs_ad_fail_load"},
        {[](FirebaseControl& f) { f.EventGameAdFailShow(); }, "广告展示失败", "cs_ad_fail_show"},
        {[](FirebaseControl& f) { f.EventGameAdFailTimeOut(); }, "广告展示超时", "cs_ad_fail_time_out"},
    };
    // The pass that is not ready has to come first, because both passes share one facade and Init
    // makes it ready for the rest of the test.
    for (const bool ready : {false, true}) {
        if (ready) {
            facade_->Init();
            // One frame is enough for the dependency answer that makes analytics ready. No frame
            // is stepped in the loop below, so the remote start cannot add lines of its own
            // between the clear and the comparison.
            engine::Engine::Step(1);
            ASSERT_TRUE(facade_->IsInitAnalytics());
        }
        for (const Case& c : cases) {
            engine::Analytics::Reset();
            lines_.clear();
            c.call(*facade_);
            EXPECT_EQ(lines_, std::vector<std::string>{std::string("TavenorTog：") + c.line});
            // For example, (1, 10) expects an empty list in the first pass and its one name in the
            // second, while (1, 11) expects an empty list in both.
            const std::vector<std::string> expected =
                ready && c.event != nullptr ? std::vector<std::string>{c.event} : std::vector<std::string>{};
            EXPECT_EQ(engine::Analytics::eventNames(), expected) << c.line << (ready ? " ready" : " not ready");
            // The guard is needed because front() on an empty list is undefined, and the list is
            // rightly empty for many cases.
            if (!engine::Analytics::events().empty()) {
                EXPECT_TRUE(engine::Analytics::events().front().parameters.empty()) << c.line;
            }
        }
    }
}

TEST_F(FirebaseControlTest, TheStartFollowsTheSwitchThePlatformAndTheDependencyCheck) {
    struct Case {
        const char* name;
        bool enabled;
        PlatformType platform;
        DependencyStatus status;
        const char* line; // a line the start writes, if any
        // True only for iOS, where analytics is ready when Init returns. Android has to wait for
        // the dependency answer on a later frame.
        bool analyticsAtOnce;
        // Whether both analytics and the remote values are up after the frames have run.
        bool started;
    };
    const Case cases[] = {
        {"switched off", false, PlatformType::ANDROID, DependencyStatus::Available, nullptr, false, false},
        {"editor", true, PlatformType::EDITOR, DependencyStatus::Available, "TavenorNor：编辑器下不使用 Firebase",
         false, false},
        {"android", true, PlatformType::ANDROID, DependencyStatus::Available, nullptr, false, true},
        {"android unavailable", true, PlatformType::ANDROID, DependencyStatus::UnavailableMissing,
         "TavenorError：Android版Firebase Zenda SDK谷歌服务不可用：dependencyStatusUnavailableMissing", false, false},
        {"ios", true, PlatformType::IOS, DependencyStatus::Available, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for this test and will run TearDown after it.
        // Tearing down first and setting up second keeps the pairs balanced across the loop.
        TearDown();
        SetUp();
        // Must follow SetUp, which turns the switch on, and come before Init, as must the platform
        // and the dependency status.
        FirebaseConfig::SetIsEnableFireBase(c.enabled);
        PlatformControl::SetPlatformTypeForTests(c.platform);
        engine::Analytics::SetDependencyStatus(c.status);

        facade_->Init();
        EXPECT_EQ(facade_->IsInitAnalytics(), c.analyticsAtOnce);
        EXPECT_FALSE(facade_->IsInitRemote());
        StepUntilReported();

        EXPECT_EQ(facade_->IsInitAnalytics(), c.started);
        EXPECT_EQ(facade_->IsInitRemote(), c.started);
        // The database flag stays false even after a good start, and so the complete flag does
        // too.
        EXPECT_FALSE(facade_->IsinitDatabase());
        EXPECT_FALSE(facade_->IsInitComplete());
        // A start that is refused raises no event at all. This differs from a remote start that
        // begins and then fails, which reports false.
        EXPECT_EQ(payloads_, c.started ? std::vector<std::optional<bool>>{true} : std::vector<std::optional<bool>>{});
        EXPECT_EQ(engine::RemoteConfig::callCount(engine::RemoteConfig::Step::SetDefaults), c.started ? 1 : 0);
        if (c.line != nullptr) {
            EXPECT_EQ(LinesWith(c.line), 1);
        }
        if (!c.started) {
            // Without a start the getters answer neutral values, and a forwarder still writes its
            // debug line but sends nothing.
            EXPECT_EQ(facade_->GetTestJsonValue(), "");
            EXPECT_FALSE(facade_->GetBoolGameVideoLink());
            facade_->EventGameProps(2);
            EXPECT_TRUE(engine::Analytics::eventNames().empty());
            EXPECT_EQ(LinesWith("TavenorTog：FireBase 道具使用2:"), 1);
        }
    }
}

TEST_F(FirebaseControlTest, AnEventBetweenInitAndTheDependencyAnswerIsDropped) {
    facade_->Init();
    facade_->EventGameProps(2);
    EXPECT_TRUE(engine::Analytics::eventNames().empty());
    engine::Engine::Step(1);
    facade_->EventGameProps(2);
    // The same call was made twice, before and after the answer. A single name proves the first
    // was dropped; had it been queued, two would be listed.
    EXPECT_EQ(engine::Analytics::eventNames(), std::vector<std::string>{"playing_item_usenums_2"}) << "not queued";
}

TEST_F(FirebaseControlTest, AFailedRemoteStartLogsItsTextAndReportsFalse) {
    // Has to be scripted before Init, so that the fetch ends as faulted and its text, "offline",
    // shows up at the end of the logged line.
    engine::RemoteConfig::ScriptStep(engine::RemoteConfig::Step::Fetch,
                                     {engine::TaskResult::Status::Faulted, "offline"});
    facade_->Init();
    StepUntilReported();
    EXPECT_EQ(payloads_, std::vector<std::optional<bool>>{false});
    EXPECT_EQ(LinesWith("TavenorError：远程数据信息：远程遍历数据错误: offline"), 1);
    EXPECT_TRUE(facade_->IsInitAnalytics()) << "analytics is started on its own";
    EXPECT_FALSE(facade_->IsInitRemote());
    EXPECT_EQ(facade_->GetRemoteGameVersion(), 0);
    EXPECT_FALSE(facade_->GetBoolGameVideoLink());
    EXPECT_EQ(facade_->GetTestJsonValue(), "");
}

// Neutral values on every frame of the start, the fetched ones from the report on (its listener sees them).
TEST_F(FirebaseControlTest, TheRemoteValuesAnswerOnlyOnceTheStartHasSucceeded) {
    facade_->Init();
    // The values are checked before each step, so the last check falls on the frame just before
    // the report. If the limit of 12 runs out first, the payload comparison after the loop fails.
    for (int frame = 0; frame < 12 && payloads_.empty(); ++frame) {
        EXPECT_EQ(facade_->GetRemoteGameVersion(), 0);
        EXPECT_FALSE(facade_->GetBoolGameVideoLink());
        EXPECT_EQ(facade_->GetTestJsonValue(), "");
        engine::Engine::Step(1);
    }
    ASSERT_EQ(payloads_, std::vector<std::optional<bool>>{true});
    EXPECT_TRUE(linkWhenRaised_);
    // The version 1, the "{}" text and the link switch come from the shipped values asset, so
    // changing these entries there means changing the expectations here.
    EXPECT_EQ(facade_->GetRemoteGameVersion(), 1);
    EXPECT_EQ(facade_->GetTestJsonValue(), "{}");
    EXPECT_TRUE(facade_->GetBoolGameVideoLink());
}

// The wait for all three flags never ends, since the database flag is never set; it stops when asked.
TEST_F(FirebaseControlTest, TheInitWaitWaitsForAllThreeFlags) {
    facade_->StartWaitInitFinish();
    facade_->Init();
    StepUntilReported();
    // Two more frames after the report give the waiting coroutine time to see the analytics and
    // remote flags set. It must still be running, with its closing line unwritten.
    engine::Engine::Step(2);
    EXPECT_EQ(LinesWith("TavenorTog：Firebase 实例化开始"), 1);
    EXPECT_EQ(LinesWith("TavenorTog：Firebase 实例化开始全部完毕"), 0);
    EXPECT_EQ(facade_->RunningCoroutineCount(), 1);
    facade_->DestroyWaitInitFinish();
    EXPECT_EQ(facade_->RunningCoroutineCount(), 0);
}

} // namespace
