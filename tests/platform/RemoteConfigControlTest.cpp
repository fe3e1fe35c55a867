/*
 * Runs RemoteConfigControl against a scripted remote settings service and checks what its one
 * callback reports. A start passes through three steps, defaults, fetch and activation, and each
 * step runs only if the one before it succeeded. Tests script the answers, call Start, then
 * advance the engine's frames, because the report is delivered there and not inside Init. The
 * fixture collects the report texts, their threads and the log lines in members that outlive a
 * TearDown and SetUp pair, so a test that loops over cases empties the ones it checks.
 */
#include "platform/RemoteConfigControl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/PlatformFixture.h"

namespace {

using engine::RemoteConfig;
using engine::TaskResult;
using Status = engine::TaskResult::Status;

class RemoteConfigControlTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) { lines_.emplace_back(text); });
        control_ = std::make_unique<RemoteConfigControl>();
    }
    void TearDown() override {
        // The control goes first, while the engine state that the base class tears down still
        // exists.
        control_.reset();
        PlatformFixture::TearDown();
        engine::StoragePaths::Reset();
    }

    // Init with a callback that keeps each text it gets and the thread it got it on.
    void Start() {
        control_->Init([this](const std::string& text) {
            texts_.push_back(text);
            threads_.push_back(std::this_thread::get_id());
        });
    }
    // Compares whole lines, so a text that is only part of a logged line does not count.
    int LinesWith(const std::string& text) const {
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), text));
    }

    std::unique_ptr<RemoteConfigControl> control_;
    std::vector<std::string> texts_;
    std::vector<std::thread::id> threads_;
    std::vector<std::string> lines_;
};

// Each step's outcome decides the text (or the silence) of the one report; success only after the activation.
TEST_F(RemoteConfigControlTest, EachStepsOutcomeGivesItsReport) {
    const TaskResult ok;
    struct Case {
        TaskResult defaults;
        TaskResult fetch;
        TaskResult activate;
        std::vector<std::string> texts;
        int fetches;
        int activations;
        bool unknownLine;
    };
    // The two counts show where the chain stopped: a fetch faulted with "y" gives 1 fetch and 0
    // activations. An Other outcome is reported as a text for the defaults, but for the fetch or
    // the activation it leaves only a log line, hence the empty list and the true flag. A
    // default-constructed TaskResult stands for success.
    const Case cases[] = {
        {{Status::Canceled, ""}, ok, ok, {"远程设置默认值取消"}, 0, 0, false},
        {{Status::Faulted, "x"}, ok, ok, {"远程设置默认值错误: x"}, 0, 0, false},
        {{Status::Other, ""}, ok, ok, {"远程设置默认值未知问题"}, 0, 0, false},
        {ok, {Status::Canceled, ""}, ok, {"远程遍历数据取消"}, 1, 0, false},
        {ok, {Status::Faulted, "y"}, ok, {"远程遍历数据错误: y"}, 1, 0, false},
        {ok, {Status::Other, ""}, ok, {}, 1, 0, true},
        {ok, ok, {Status::Canceled, ""}, {"远程遍历数据取消"}, 1, 1, false},
        {ok, ok, {Status::Faulted, "z"}, {"远程遍历数据错误: z"}, 1, 1, false},
        {ok, ok, {Status::Other, ""}, {}, 1, 1, true},
        {ok, ok, ok, {""}, 1, 1, false},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once, so each pass tears down the previous
        // round before it builds its own.
        TearDown();
        SetUp();
        texts_.clear();
        lines_.clear();
        RemoteConfig::ScriptStep(RemoteConfig::Step::SetDefaults, c.defaults);
        RemoteConfig::ScriptStep(RemoteConfig::Step::Fetch, c.fetch);
        RemoteConfig::ScriptStep(RemoteConfig::Step::Activate, c.activate);
        Start();
        engine::Engine::Step(10);
        const std::string trace = c.texts.empty() ? "(no report)" : c.texts.front();
        EXPECT_EQ(texts_, c.texts) << trace;
        EXPECT_EQ(RemoteConfig::callCount(RemoteConfig::Step::SetDefaults), 1) << trace;
        EXPECT_EQ(RemoteConfig::callCount(RemoteConfig::Step::Fetch), c.fetches) << trace;
        EXPECT_EQ(RemoteConfig::callCount(RemoteConfig::Step::Activate), c.activations) << trace;
        EXPECT_EQ(LinesWith("TavenorNor：远程遍历数据未知错误"), c.unknownLine ? 1 : 0) << trace;
        if (c.fetches > 0) {
            // Only a row that reaches the fetch has an expiration to compare; an empty optional
            // would fail here too.
            EXPECT_EQ(RemoteConfig::lastFetchCacheExpiration(), std::optional<double>(0.0)) << "never a cached copy";
        }
    }
}

// Wherever the service answers, the report comes on the main thread on a later frame, never inside the call.
TEST_F(RemoteConfigControlTest, TheReportRunsOnTheMainThread) {
    for (const RemoteConfig::AnswerOn where :
         {RemoteConfig::AnswerOn::WorkerThread, RemoteConfig::AnswerOn::CallingThread}) {
        TearDown();
        SetUp();
        texts_.clear();
        threads_.clear();
        RemoteConfig::SetAnswerOn(where);
        Start();
        // This must be checked before any frame runs: with CallingThread the service could answer
        // inside Init, and the report still has to wait.
        EXPECT_TRUE(texts_.empty());
        engine::Engine::Step(10);
        EXPECT_EQ(texts_, std::vector<std::string>{""});
        EXPECT_EQ(threads_, std::vector<std::thread::id>{std::this_thread::get_id()});
    }
}

// An answer that arrives after the owner is gone is dropped; without a callback the start still runs through.
TEST_F(RemoteConfigControlTest, AGoneOwnerOrAMissingCallbackIsSkipped) {
    Start();
    // The control dies before the first frame, so the answer to the defaults finds no owner and
    // the fetch is not started.
    control_.reset();
    engine::Engine::Step(10);
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(RemoteConfig::callCount(RemoteConfig::Step::Fetch), 0);

    control_ = std::make_unique<RemoteConfigControl>();
    control_->Init(nullptr);
    engine::Engine::Step(10);
    // The earlier start got no further than the defaults, so this single activation belongs to the
    // start without a callback.
    EXPECT_EQ(RemoteConfig::callCount(RemoteConfig::Step::Activate), 1);
}

TEST_F(RemoteConfigControlTest, TheGameVersionKeepsItsLow32Bits) {
    struct Case {
        std::int64_t remote;
        int version;
    };
    // 2^32 + 5 loses its high half and leaves 5. 2^31 sets only the top bit of the low half, which
    // reads as INT_MIN in a signed int. -1 has all bits set and stays -1.
    for (const Case& c :
         {Case{1, 1}, Case{(std::int64_t{1} << 32) + 5, 5}, Case{std::int64_t{1} << 31, INT_MIN}, Case{-1, -1}}) {
        TearDown();
        SetUp();
        RemoteConfig::SetRemoteValue(RemoteConfigControl::GAME_VERSION, c.remote);
        EXPECT_EQ(control_->GetGameVersion(), 0) << "nothing before the start";
        Start();
        engine::Engine::Step(10);
        ASSERT_EQ(texts_.size(), 1u);
        EXPECT_EQ(control_->GetGameVersion(), c.version) << c.remote;
        // Without this the next pass would find two texts and stop at the size assertion.
        texts_.clear();
    }
}

} // namespace
