/*
 * Checks the remote settings service through its three steps: setting defaults, fetching the
 * values asset and activating what was fetched. A step answers through a continuation, by default
 * on a worker thread that the next frame start joins, so the tests start a step, run a frame and
 * only then look at the results. Reads answer the default until the activation and the fetched
 * value after it. Steps can be scripted to fail, and the assets folder can be swapped for one with
 * chosen contents. The service, engine, paths and log hold static state, which the fixture resets
 * around each test.
 */
#include "engine/services/RemoteConfig.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/StoragePaths.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::ConfigValue;
using engine::RemoteConfig;
using engine::TaskResult;
using Status = engine::TaskResult::Status;
using Step = engine::RemoteConfig::Step;
using Strings = std::vector<std::string>;

class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteConfig::Reset();
        engine::Engine::Reset();
        engine::StoragePaths::SetAssetsRoot(BT_ASSETS_DIR);
        engine::Log::SetEchoToStderr(false);
        // Lines may come from the service's worker threads.
        engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard guard(linesLock_);
            if (level == engine::LogLevel::Warning)
                warnings_.emplace_back(text);
            else if (level != engine::LogLevel::Info)
                errors_.emplace_back(text);
        });
    }
    void TearDown() override {
        RemoteConfig::Reset();
        engine::Engine::Reset();
        engine::StoragePaths::Reset();
        engine::Log::Reset();
    }

    // A fresh assets folder of the test's own, with that values text (none: no values asset at all).
    void UseValuesText(const std::optional<std::string>& text) {
        folder_.emplace("bt-remote-config");
        // Without a text the folder has no values file, which is the missing-asset case. The
        // temporary stream closes at the end of the statement, so the text is on disk before a
        // fetch reads it.
        if (text)
            std::ofstream(*folder_ / "RemoteConfigValues.json") << *text;
        engine::StoragePaths::SetAssetsRoot(folder_->Str());
    }

    // Runs the step and the next frame; answers what its continuation got.
    static std::vector<TaskResult> Run(Step step, std::map<std::string, ConfigValue> defaults = {}) {
        std::vector<TaskResult> got;
        auto keep = [&got](const TaskResult& result) { got.push_back(result); };
        switch (step) {
        case Step::SetDefaults:
            RemoteConfig::SetDefaultsAsync(std::move(defaults), keep);
            break;
        case Step::Fetch:
            RemoteConfig::FetchAsync(0.0, keep);
            break;
        case Step::Activate:
            RemoteConfig::ActivateAsync(keep);
            break;
        }
        // Joins the worker, so the continuation has written to `got` before it is returned.
        // Without this the worker could still be using a local that is gone.
        engine::Engine::Step();
        return got;
    }
    // A failed assertion returns from this helper only: a failed fetch skips the activation, but
    // the calling test goes on. With no answer at all, at(0) throws instead of reading past the
    // end.
    static void FetchAndActivate() {
        ASSERT_EQ(Run(Step::Fetch).at(0).status, Status::Completed);
        ASSERT_EQ(Run(Step::Activate).at(0).status, Status::Completed);
    }

    // Held by the log subscriber while it adds a line. The tests read and clear the lists without
    // it, so they do that only after a step has joined the workers, or with answers set to the
    // calling thread.
    std::mutex linesLock_;
    Strings warnings_;
    Strings errors_;
    std::optional<TempDir> folder_;
};

// A step's effect happens only when it completes; its continuation gets the scripted result either way, and before
// the activation every key answers its default.
TEST_F(RemoteConfigTest, EachStepTakesEffectOnlyWhenItCompletes) {
    struct Case {
        std::optional<Step> step; // the step that does not complete; none: all do
        TaskResult result;
        std::int64_t gameVersion; // the asset brings 1, the default is 9
        std::int64_t fallback;    // only in the defaults: 3
    };
    // Without the defaults the asset still brings game_version 1, but "fallback" has no value and
    // answers 0. Without the fetch or the activation the asset's value never comes into use, so
    // the defaults 9 and 3 stand.
    const Case cases[] = {
        {std::nullopt, {}, 1, 3},
        {Step::SetDefaults, {Status::Canceled, ""}, 1, 0},
        {Step::SetDefaults, {Status::Faulted, "disk"}, 1, 0},
        {Step::Fetch, {Status::Faulted, "offline"}, 9, 3},
        {Step::Fetch, {Status::Other, ""}, 9, 3},
        {Step::Activate, {Status::Canceled, ""}, 9, 3},
        {Step::Activate, {Status::Other, ""}, 9, 3},
    };
    for (const Case& c : cases) {
        const std::string trace = c.step ? std::to_string(static_cast<int>(*c.step)) + " " + c.result.error : "all";
        // Also starts the call counts afresh; the count of 1 for each step below depends on it.
        RemoteConfig::Reset();
        if (c.step)
            RemoteConfig::ScriptStep(*c.step, c.result);
        std::vector<TaskResult> got =
            Run(Step::SetDefaults, {{"game_version", std::int64_t{9}}, {"fallback", std::int64_t{3}}});
        const std::vector<TaskResult> fetched = Run(Step::Fetch);
        got.insert(got.end(), fetched.begin(), fetched.end());
        // If the defaults did not complete, there is no 9 to be found here.
        if (c.step != Step::SetDefaults) {
            EXPECT_EQ(RemoteConfig::GetLong("game_version"), 9) << trace << ": the default until the activation";
        }
        const std::vector<TaskResult> activated = Run(Step::Activate);
        got.insert(got.end(), activated.begin(), activated.end());

        ASSERT_EQ(got.size(), 3u) << trace;
        for (int i = 0; i < 3; ++i) {
            // The index stands both for the place in `got` and for the Step value, so the steps
            // must be run in the order of their enum values, from 0 to 2.
            const bool failing = c.step && static_cast<int>(*c.step) == i;
            EXPECT_EQ(got[i].status, failing ? c.result.status : Status::Completed) << trace << " step " << i;
            EXPECT_EQ(got[i].error, failing ? c.result.error : "") << trace << " step " << i;
            EXPECT_EQ(RemoteConfig::callCount(static_cast<Step>(i)), 1) << trace;
        }
        EXPECT_EQ(RemoteConfig::GetLong("game_version"), c.gameVersion) << trace;
        EXPECT_EQ(RemoteConfig::GetLong("fallback"), c.fallback) << trace;
    }
}

TEST_F(RemoteConfigTest, KeepsTheCacheAgeOfTheLastFetch) {
    EXPECT_EQ(RemoteConfig::lastFetchCacheExpiration(), std::nullopt);
    RemoteConfig::ScriptStep(Step::Fetch, {Status::Faulted, "offline"});
    // No frame is stepped in this test: the cache age and the call count are expected as soon as
    // the call returns, not when the answer arrives. A step may be started without a continuation.
    RemoteConfig::FetchAsync(43200.0, nullptr);
    EXPECT_EQ(RemoteConfig::lastFetchCacheExpiration(), std::optional<double>(43200.0)) << "failed fetches too";
    RemoteConfig::FetchAsync(0.0, nullptr);
    EXPECT_EQ(RemoteConfig::lastFetchCacheExpiration(), std::optional<double>(0.0));
    EXPECT_EQ(RemoteConfig::callCount(Step::Fetch), 2);
}

TEST_F(RemoteConfigTest, AValueOfAnotherTypeAnswersTheZeroWithAWarning) {
    // The defaults are then in place when the next call returns, with no frame needed.
    RemoteConfig::SetAnswerOn(RemoteConfig::AnswerOn::CallingThread);
    RemoteConfig::SetDefaultsAsync({{"n", std::int64_t{1}}, {"b", true}, {"s", std::string("text")}}, nullptr);
    enum class Get { Long, Bool, String };
    struct Case {
        const char* key;
        Get get;
        ConfigValue answer;
        const char* warning; // "" for none
    };
    // A value is not converted: "n" holds 1, yet read as a bool it answers false. A wrong type
    // gives the zero of the type asked for and one warning, while an unknown key gives the same
    // zero silently.
    const Case cases[] = {
        {"n", Get::Long, std::int64_t{1}, ""},
        {"b", Get::Bool, true, ""},
        {"s", Get::String, std::string("text"), ""},
        {"n", Get::Bool, false, "RemoteConfig: \"n\" holds an integer, read as a bool; answering false"},
        {"b", Get::Long, std::int64_t{0}, "RemoteConfig: \"b\" holds a bool, read as an integer; answering 0"},
        {"s", Get::Long, std::int64_t{0}, "RemoteConfig: \"s\" holds a text, read as an integer; answering 0"},
        {"n", Get::String, std::string(), "RemoteConfig: \"n\" holds an integer, read as a text; answering \"\""},
        {"unknown", Get::Bool, false, ""},
        {"unknown", Get::String, std::string(), ""},
    };
    for (const Case& c : cases) {
        warnings_.clear();
        ConfigValue answer;
        switch (c.get) {
        case Get::Long:
            answer = RemoteConfig::GetLong(c.key);
            break;
        case Get::Bool:
            answer = RemoteConfig::GetBool(c.key);
            break;
        case Get::String:
            answer = RemoteConfig::GetString(c.key);
            break;
        }
        EXPECT_EQ(answer, c.answer) << c.key << " " << static_cast<int>(c.get);
        // An empty text has to become an empty list, since Strings{""} would be a list of one
        // empty line.
        EXPECT_EQ(warnings_, std::string(c.warning).empty() ? Strings{} : Strings{c.warning}) << c.key;
    }
}

TEST_F(RemoteConfigTest, TheShippedValuesAnswerOnceFetchedAndActivated) {
    // The defaults 0 and false differ from the shipped 1 and true, so the reads after the
    // activation show that the asset's values took over.
    Run(Step::SetDefaults,
        {{"game_version", std::int64_t{0}}, {"test_json_key", std::string("{}")}, {"bool_game_link", false}});
    EXPECT_FALSE(RemoteConfig::GetBool("bool_game_link"));
    FetchAndActivate();
    EXPECT_EQ(RemoteConfig::GetLong("game_version"), 1);
    EXPECT_EQ(RemoteConfig::GetString("test_json_key"), "{}");
    EXPECT_TRUE(RemoteConfig::GetBool("bool_game_link"));
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(errors_.empty());
}

// Integers are read exactly as 64-bit values; other kinds are skipped with a warning; a remote value set by a test
// replaces or adds to what the asset brings.
TEST_F(RemoteConfigTest, TheValuesAssetIsReadByKindAndRemoteValuesOverrideIt) {
    // 4294967301 is 2^32 + 5, so a read cut to 32 bits would give 5; "low" is the smallest 64-bit
    // integer.
    UseValuesText(R"({"big": 4294967301, "low": -9223372036854775808, "frac": 1.5, "nil": null, "list": [1],
                      "flag": false, "word": "t", "swap": 1})");
    // "swap" is an integer in the asset, so this also shows that a remote value may change the
    // type of a key. Both values are set before the fetch and read after the activation.
    RemoteConfig::SetRemoteValue("swap", std::string("now a text"));
    RemoteConfig::SetRemoteValue("added", true);
    FetchAndActivate();
    EXPECT_EQ(RemoteConfig::GetLong("big"), std::int64_t{4294967301});
    EXPECT_EQ(RemoteConfig::GetLong("low"), INT64_MIN);
    EXPECT_FALSE(RemoteConfig::GetBool("flag"));
    EXPECT_EQ(RemoteConfig::GetString("word"), "t");
    EXPECT_EQ(RemoteConfig::GetString("swap"), "now a text");
    EXPECT_TRUE(RemoteConfig::GetBool("added"));
    // The warnings follow the order of the entries in the text. There are exactly three, so
    // replacing "swap" by a value of another type gives none.
    EXPECT_EQ(warnings_, (Strings{
                             "RemoteConfig: RemoteConfigValues skips \"frac\": a number that is not a 64-bit integer "
                             "is not an integer, a bool or a text",
                             "RemoteConfig: RemoteConfigValues skips \"nil\": null is not an integer, a bool or a text",
                             "RemoteConfig: RemoteConfigValues skips \"list\": an array is not an integer, a bool or a "
                             "text",
                         }));
    // A skipped entry leaves its key without a value, so it answers the zero; 1.5 is not rounded
    // or cut to 1.
    EXPECT_EQ(RemoteConfig::GetLong("frac"), 0);
}

TEST_F(RemoteConfigTest, AMissingOrUnreadableAssetFaultsTheFetch) {
    struct Case {
        std::optional<std::string> text;
        std::string error;
    };
    // The second text ends where a value should follow, and the third is valid JSON of the wrong
    // kind. Only the start of the error is compared, as the reader's own message may follow it.
    const Case cases[] = {
        {std::nullopt, "the settings asset RemoteConfigValues is missing"},
        {"{\"game_version\": ", "the settings asset RemoteConfigValues cannot be read: "},
        {"[1, 2]", "the settings asset RemoteConfigValues is not a JSON object"},
    };
    for (const Case& c : cases) {
        RemoteConfig::Reset();
        errors_.clear();
        UseValuesText(c.text);
        const std::vector<TaskResult> got = Run(Step::Fetch);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].status, Status::Faulted);
        EXPECT_EQ(got[0].error.rfind(c.error, 0), 0u) << got[0].error;
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_EQ(errors_[0], "RemoteConfig: the fetch failed: " + got[0].error);
        // Activating after a failed fetch brings in nothing. No defaults were set in this case
        // either, so the key answers 0.
        Run(Step::Activate);
        EXPECT_EQ(RemoteConfig::GetLong("game_version"), 0) << "nothing was fetched";
    }
}

// By default a step answers on a worker thread that the next frame start joins, also one that a continuation
// started from the worker, and also in a fresh engine world; on request it answers inside the call.
TEST_F(RemoteConfigTest, TheAnswerComesFromAWorkerJoinedAtTheNextFrameOrInsideTheCall) {
    const std::thread::id main = std::this_thread::get_id();
    bool answered = false;
    RemoteConfig::ActivateAsync([&](const TaskResult&) { answered = true; });
    // Waits for the worker directly; only after this may `answered` be read, as the worker writes
    // to it.
    RemoteConfig::JoinPending();
    EXPECT_TRUE(answered) << "joined without a frame";

    engine::Engine::Reset(); // the next step puts its frame hook into the fresh world
    std::vector<std::thread::id> threads;
    // Neither the default 5 nor the 0 of a key without a value, so a continuation that never ran
    // can be told from a wrong read.
    std::int64_t seen = -1;
    // The outer continuation adds its thread id before it starts the fetch, so the two never write
    // to `threads` at the same time. The locals are captured by reference and must outlive both
    // workers, which the frame step below ensures by joining them.
    RemoteConfig::SetDefaultsAsync({{"k", std::int64_t{5}}}, [&](const TaskResult&) {
        threads.push_back(std::this_thread::get_id());
        RemoteConfig::FetchAsync(0.0, [&](const TaskResult&) {
            threads.push_back(std::this_thread::get_id());
            seen = RemoteConfig::GetLong("k");
        });
    });
    // One frame must join the second worker too, although it is started only while the first is
    // running.
    engine::Engine::Step();
    ASSERT_EQ(threads.size(), 2u) << "both answers joined at the frame start";
    // Each id is compared with the main thread only: the two could be equal to each other, since
    // an id may be reused once its thread has ended.
    EXPECT_NE(threads[0], main);
    EXPECT_NE(threads[1], main);
    EXPECT_EQ(seen, 5);

    threads.clear();
    RemoteConfig::SetAnswerOn(RemoteConfig::AnswerOn::CallingThread);
    // No frame or join follows, so the list would still be empty here if the answer did not come
    // before the call returned.
    RemoteConfig::ActivateAsync([&](const TaskResult&) { threads.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::vector<std::thread::id>{main}) << "inside the call";
}

} // namespace
