/*
 * Checks which haptic kinds the vibration control passes to the engine's service and which log
 * lines go with them. The control and the service are static state, so the fixture resets both
 * around each test.
 */
#include "foundation/VibrationControl.h"

#include "engine/core/GameObject.h"
#include "foundation/AppConfig.h"
#include "foundation/ZendaDebuger.h"
#include "tests/foundation/FoundationFixture.h"

#include <vector>

namespace {

using engine::HapticKind;
using engine::Haptics;

class VibrationControlTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        Haptics::Reset();
        VibrationControl::ResetInstance();
    }
    void TearDown() override {
        FoundationTest::TearDown();
        Haptics::Reset();
        VibrationControl::ResetInstance();
        // One test switches the static log flag off, so the logger is reset for whatever runs
        // next.
        ZendaDebuger::Debuger::Reset();
    }
    std::vector<HapticKind> Played() const {
        std::vector<HapticKind> kinds;
        for (const Haptics::Played& p : Haptics::PlayedPatterns())
            kinds.push_back(p.kind);
        return kinds;
    }
};

TEST_F(VibrationControlTest, PlaysThroughTheServiceWhileOnAndLogsTheNumberedForm) {
    VibrationControl* control = VibrationControl::Instance();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(Haptics::IsInitialized());
    EXPECT_TRUE(control->IsVibrate());

    // These six calls leave two patterns and three log lines: Failure, given as a kind, plays
    // without a line, 7 only warns, and nothing plays after the switch-off.
    control->Haptic(4);
    control->Haptic(HapticKind::Failure);
    control->Haptic(7); // no such kind
    control->SetIsVibrate(false);
    control->Haptic(0);
    control->Haptic(HapticKind::HeavyImpact);

    EXPECT_EQ(Played(), (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::Failure}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, "TavenorTog：类型：LightImpact");
    EXPECT_EQ(lines[1], Line(engine::LogLevel::Warning, "TavenorWarning：VibrationControl: no haptic kind 7"));
    EXPECT_EQ(lines[2].second, "TavenorTog：震动已关闭");

    // Destroying the control's object also shuts the service down, at once and without a frame
    // step.
    engine::Destroy(control->gameObject());
    EXPECT_FALSE(Haptics::IsInitialized());
}

TEST_F(VibrationControlTest, WithTheDebugLogOffItStillVibrates) {
    ZendaDebuger::Debuger::m_EnableLog = false;
    VibrationControl::Instance()->Haptic(6);
    EXPECT_EQ(Played(), std::vector<HapticKind>{HapticKind::HeavyImpact});
    EXPECT_TRUE(lines.empty());
}

} // namespace
