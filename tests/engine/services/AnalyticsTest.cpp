/*
 * Checks the analytics service on two sides: the dependency check, whose answer is held back until
 * a frame is stepped, and the bounded list of logged events. The service and the engine are both
 * used through static calls, so their state would carry over from test to test; the fixture resets
 * the two before and after each one.
 */
#include "engine/services/Analytics.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Analytics;
using engine::DependencyStatus;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Reset();
        engine::Engine::Reset();
    }
    void TearDown() override {
        Analytics::Reset();
        engine::Engine::Reset();
    }
};

TEST_F(AnalyticsTest, TheDependencyAnswerArrivesAtTheNextFrameWithTheScriptedStatus) {
    struct Case {
        std::optional<DependencyStatus> scripted; // none: the default
        DependencyStatus answer;
        const char* name;
    };
    const Case cases[] = {
        {std::nullopt, DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableUpdaterequired,
         "UnavailableUpdaterequired"},
    };
    for (const Case& c : cases) {
        // Clears the status scripted by the previous case. The engine is not reset here, so its
        // frames run on through the cases.
        Analytics::Reset();
        if (c.scripted)
            Analytics::SetDependencyStatus(*c.scripted);
        std::vector<DependencyStatus> answers;
        Analytics::CheckAndFixDependencies([&answers](DependencyStatus status) { answers.push_back(status); });
        EXPECT_TRUE(answers.empty()) << c.name << ": never inside the call";
        engine::Engine::Step();
        EXPECT_EQ(answers, std::vector<DependencyStatus>{c.answer}) << c.name;
        engine::Engine::Step();
        EXPECT_EQ(answers.size(), 1u) << c.name << ": answered once";
        EXPECT_EQ(engine::DependencyStatusName(c.answer), c.name);
    }
}

TEST_F(AnalyticsTest, KeepsTheNewestEventsWithTheirParameters) {
    Analytics::LogEvent(Analytics::kEventPostScore, {{Analytics::kParameterCharacter, std::string("test_user")},
                                                     {Analytics::kParameterScore, std::int64_t{1}}});
    ASSERT_EQ(Analytics::events().size(), 1u);
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(
        Analytics::events().front(),
        (engine::AnalyticsEvent{"post_score", {{"character", std::string("test_user")}, {"score", std::int64_t{1}}}}));

    // One event is already held, so these go one over the limit: post_score drops out and e0
    // becomes the oldest. The last name, e999, holds for a limit of 1000.
    for (std::size_t i = 0; i < Analytics::kMaxEvents; ++i)
        Analytics::LogEvent("e" + std::to_string(i));
    const std::vector<std::string> names = Analytics::eventNames();
    ASSERT_EQ(names.size(), Analytics::kMaxEvents);
    EXPECT_EQ(names.front(), "e0") << "the oldest, post_score, was dropped";
    EXPECT_EQ(names.back(), "e999");
    EXPECT_TRUE(Analytics::events().back().parameters.empty());
}

} // namespace
