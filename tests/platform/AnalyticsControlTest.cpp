/*
 * Checks that the analytics control answers its start at once and turns four calls into the
 * service's standard events. The events are read back from the scripted analytics service, which
 * records what was sent, and compared whole: name, parameters and their order.
 */
#include "platform/AnalyticsControl.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/PlatformFixture.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::AnalyticsParameter;

class AnalyticsControlTest : public PlatformFixture {};

TEST_F(AnalyticsControlTest, InitAnswersSuccessAtOnce) {
    AnalyticsControl control;
    std::vector<std::string> answers;
    control.Init([&answers](const std::string& text) { answers.push_back(text); });
    // An empty text stands for success, and it must be there as soon as Init returns, with no
    // frame stepped.
    EXPECT_EQ(answers, std::vector<std::string>{""});
    control.Init(nullptr); // nothing to answer
}

// The service's standard events, with the placeholder character and the value 1.
TEST_F(AnalyticsControlTest, TheStandardEventsCarryTheServicesParameters) {
    // Builds an expected event of two parameters, the character first and then the given one as a
    // 64-bit 1. Login does not use it because it carries no parameters.
    const auto with = [](const char* event, const char* parameter) {
        return AnalyticsEvent{event,
                              {AnalyticsParameter{Analytics::kParameterCharacter, std::string("test_user")},
                               AnalyticsParameter{parameter, std::int64_t{1}}}};
    };
    struct Case {
        std::function<void(AnalyticsControl&)> call;
        AnalyticsEvent event;
    };
    const Case cases[] = {
        {[](AnalyticsControl& a) { a.EventLogin(); }, AnalyticsEvent{Analytics::kEventLogin, {}}},
        {[](AnalyticsControl& a) { a.EventPostScore(); }, with(Analytics::kEventPostScore, Analytics::kParameterScore)},
        {[](AnalyticsControl& a) { a.EventLevelUp(); }, with(Analytics::kEventLevelUp, Analytics::kParameterLevel)},
        {[](AnalyticsControl& a) { a.EventAchievement(); },
         with(Analytics::kEventUnlockAchievement, Analytics::kParameterAchievementId)},
    };
    AnalyticsControl control;
    for (const Case& c : cases) {
        // The record is emptied before the call, so a size of 1 proves that this call alone sent
        // exactly one event.
        Analytics::Reset();
        c.call(control);
        ASSERT_EQ(Analytics::events().size(), 1u) << c.event.name;
        EXPECT_EQ(Analytics::events().front(), c.event);
    }
}

} // namespace
