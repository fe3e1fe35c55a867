/*
 * Runs the in-app review flow against the scripted StoreReview service and compares log lines,
 * request and launch counts, and how often the caller's action ran. The fixture keeps the log
 * lines that begin with the control's prefix, and its StartReview hands over an action that counts
 * its own runs. SetUp returns the service to its defaults, so a script has to be set after it and
 * before the review starts. The request and the launch then end over the frames that the test
 * steps.
 */
#include "platform/GGReviewControl.h"

#include <string>
#include <vector>

#include "tests/platform/PlatformFixture.h"

namespace {

using engine::ReviewErrorCode;
using engine::StoreReview;

class GGReviewControlTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::Log::Subscribe([this](engine::LogLevel, std::string_view text) {
            if (text.starts_with("GGReviewManager"))
                lines_.emplace_back(text);
        });
    }
    // Starts a review whose action notes whether the launch had ended when it ran.
    void StartReview() {
        GGReviewControl::Instance()->StartReview([this] {
            ++actions_;
            // Read inside the action, so it records the state at that moment: one launch was made
            // and its card is gone. Checking after the frames were stepped could not tell whether
            // the action ran too early.
            launchEndedFirst_ = StoreReview::launchCount() == 1 && !StoreReview::IsCardShowing();
        });
    }

    std::vector<std::string> lines_;
    int actions_ = 0;
    bool launchEndedFirst_ = false;
};

// Request, then launch with its answer; the action runs only after a launch that reports success.
TEST_F(GGReviewControlTest, TheActionRunsOnlyAfterASuccessfulLaunch) {
    struct Case {
        const char* name;
        StoreReview::Script script;
        int launches;
        std::vector<std::string> lines;
        int actions;
    };
    const std::string start = "GGReviewManager StartReview";
    const std::string done = "GGReviewManager LauncCompleted IsDone";
    const Case cases[] = {
        {"request error", {.requestError = ReviewErrorCode::NetworkError}, 0, {start}, 0},
        {"launch error", {.launchError = ReviewErrorCode::ErrorUnknown}, 1, {start}, 0},
        {"unsuccessful", {.launchSuccessful = false}, 1, {start, done}, 0},
        {"success", {}, 1, {start, done, "GGReviewManager LauncCompleted IsSuccessful"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting by hand gives each case a new control and zeroed service counts; otherwise
        // requestCount would be 2 in the second case. The fixture's own members survive this,
        // hence the two clears below.
        TearDown();
        SetUp();
        lines_.clear();
        actions_ = 0;
        StoreReview::SetScript(c.script);
        StartReview();
        EXPECT_EQ(StoreReview::requestCount(), 1);
        engine::Engine::Step(12);
        EXPECT_EQ(StoreReview::launchCount(), c.launches);
        EXPECT_EQ(lines_, c.lines);
        EXPECT_EQ(actions_, c.actions);
        if (c.actions > 0) {
            EXPECT_TRUE(launchEndedFirst_);
        }
    }
}

TEST_F(GGReviewControlTest, ALaunchThatEndedInAnErrorIsLoggedByName) {
    // Hands a launch straight to the completion method, with no request before it. An operation
    // that ended in an error logs only the error's name, without the IsDone line.
    GGReviewControl::Instance()->LauncCompleted(StoreReview::LaunchReviewFlow(nullptr));
    EXPECT_EQ(lines_, std::vector<std::string>{"GGReviewManager LauncCompleted Error：ErrorUnknown"});
}

TEST_F(GGReviewControlTest, TheEditorRunsTheActionAtOnce) {
    PlatformControl::SetPlatformTypeForTests(PlatformType::EDITOR);
    StartReview();
    // No frame is stepped before this check, so the action must have run inside StartReview
    // itself.
    EXPECT_EQ(actions_, 1);
    EXPECT_EQ(StoreReview::requestCount(), 0);
    EXPECT_EQ(lines_, std::vector<std::string>{"GGReviewManager StartReview"});
}

} // namespace
