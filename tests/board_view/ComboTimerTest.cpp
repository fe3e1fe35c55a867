// The combo bar: the multiplier rises one step a tick while its window stays full, drops to 1 once it runs dry,
// is held at 10, drains 0.1 s per tick however long the frames are, and ticks at once after a pause.
#include "board_view/ComboTimer.h"

#include "tests/board_view/HudFixture.h"

namespace {

class ComboTimerTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        timer = BuildComboTimer(root->transform());
    }
    // One frame long enough for one tick.
    static void Tick(int ticks = 1) { Frames(ticks, 0.25); }
    void Pairs(int count) {
        for (int i = 0; i < count; ++i)
            timer->IncreaseComboTime();
    }
    // From a fresh start to multiplier 10: three pairs, then one pair a tick.
    void ReachTop() {
        timer->StartTimer();
        Pairs(3);
        Tick();
        while (timer->ComboMultiplier() < ComboTimer::kMaxMultiplier) {
            Pairs(1);
            Tick();
        }
    }
    bool RingShown() const { return timer->circularEffect->gameObject()->activeSelf(); }

    ComboTimer* timer = nullptr;
};

TEST_F(ComboTimerTest, BuiltTimerRestsAtX1WithEverythingHidden) {
    EXPECT_FALSE(timer->isEnabled);
    EXPECT_EQ(timer->ComboMultiplier(), 1);
    EXPECT_EQ(timer->comboCounter->text(), "x1");
    EXPECT_FLOAT_EQ(timer->progress->fillAmount(), 0.0f);
    EXPECT_FALSE(timer->markerPivot->activeSelf());
    EXPECT_FALSE(RingShown());
    // A stopped timer does not tick however long it waits.
    timer->IncreaseComboTime();
    Tick(5);
    EXPECT_FLOAT_EQ(timer->comboTime, 11.25f);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(ComboTimerTest, ThreeQuickPairsFromX1RaiseTheMultiplierAtTheNextTick) {
    // Some pairs, `drain` ticks, the rest: the window of 30 s is full when three pairs come within 3.75 s.
    struct Case {
        int first;
        int drain;
        int then;
        int expected;
    };
    for (const Case c : {Case{3, 0, 0, 2}, Case{2, 0, 0, 1}, Case{1, 37, 2, 2}, Case{1, 38, 2, 1}, Case{2, 30, 1, 2}}) {
        timer->ResetTimer();
        timer->StartTimer();
        Pairs(c.first);
        Tick(c.drain);
        Pairs(c.then);
        // The pairs themselves never change the multiplier; the next tick does.
        EXPECT_EQ(timer->ComboMultiplier(), 1);
        Tick();
        EXPECT_EQ(timer->ComboMultiplier(), c.expected) << c.first << " / " << c.drain << " / " << c.then;
        EXPECT_EQ(timer->comboCounter->text(), "x" + std::to_string(c.expected));
        EXPECT_EQ(RingShown(), c.expected > 1);
    }
}

TEST_F(ComboTimerTest, TickDrainsOneStepAndShowsTheShareLeft) {
    timer->StartTimer();
    timer->IncreaseComboTime();
    // Long frames and short frames: a tick only once more than 0.1 s gathered, and the surplus is dropped.
    Frames(1, 0.3);
    EXPECT_NEAR(timer->comboTime, 11.15f, 1e-4f);
    Frames(6, 1.0 / 60.0);
    EXPECT_NEAR(timer->comboTime, 11.15f, 1e-4f);
    Frames(1, 1.0 / 60.0);
    EXPECT_NEAR(timer->comboTime, 11.05f, 1e-4f);
    EXPECT_NEAR(timer->progress->fillAmount(), 11.15f / 30.0f, 1e-4f);
    EXPECT_TRUE(timer->markerPivot->activeSelf());
    EXPECT_NEAR(timer->markerPivot->transform()->localRotation().eulerAngles().z, 360.0f - 360.0f * 11.15f / 30.0f,
                0.05f);

    // The window runs dry: back to x1 with the marker hidden.
    Tick(113);
    EXPECT_FLOAT_EQ(timer->progress->fillAmount(), 0.0f);
    EXPECT_FALSE(timer->markerPivot->activeSelf());
    EXPECT_EQ(timer->ComboMultiplier(), 1);
}

TEST_F(ComboTimerTest, ComboRunsDryBackToX1) {
    timer->StartTimer();
    Pairs(3);
    Tick();
    ASSERT_EQ(timer->ComboMultiplier(), 2);
    // Seven seconds of window: 70 ticks drain it, the next one drops the multiplier.
    Tick(70);
    Tick(1);
    EXPECT_EQ(timer->ComboMultiplier(), 1);
    EXPECT_EQ(timer->comboCounter->text(), "x1");
    EXPECT_FALSE(RingShown());
}

TEST_F(ComboTimerTest, TopMultiplierIsHeldAtThreeSecondsWithItsEffect) {
    ReachTop();
    EXPECT_EQ(timer->ComboMultiplier(), 10);
    EXPECT_TRUE(timer->combo10Effect->isPlaying());
    EXPECT_TRUE(Played("combo_max"));
    EXPECT_NEAR(timer->comboTime, 2.9f, 1e-4f);
    // A further pair fills past the window: set back to exactly 3 s at the next tick, still x10, no new sound.
    Pairs(2);
    Tick();
    EXPECT_EQ(timer->ComboMultiplier(), 10);
    EXPECT_NEAR(timer->comboTime, 2.9f, 1e-4f);
    EXPECT_FLOAT_EQ(timer->progress->fillAmount(), 1.0f);
    EXPECT_FALSE(Played("combo_max"));
    // Stopping clears the effect.
    timer->StopTimer();
    EXPECT_FALSE(timer->combo10Effect->isPlaying());
}

TEST_F(ComboTimerTest, PausedTimerHoldsAndTicksAtOnceAfterResume) {
    timer->StartTimer();
    Pairs(3);
    Tick();
    ASSERT_TRUE(RingShown());
    EXPECT_FLOAT_EQ(timer->circularEffect->GetFloat(ComboTimer::kSpeedParameter), 1.0f);
    const float before = timer->comboTime;

    timer->PauseTimer();
    EXPECT_FLOAT_EQ(timer->circularEffect->GetFloat(ComboTimer::kSpeedParameter), 0.0f);
    Frames(30, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(timer->comboTime, before);

    timer->ResumeTimer();
    EXPECT_FLOAT_EQ(timer->circularEffect->GetFloat(ComboTimer::kSpeedParameter), 1.0f);
    // The time gathered while paused makes the very next frame tick, once.
    Frames(1, 1.0 / 60.0);
    EXPECT_NEAR(timer->comboTime, before - 0.1f, 1e-4f);
    Frames(5, 1.0 / 60.0);
    EXPECT_NEAR(timer->comboTime, before - 0.1f, 1e-4f);
}

TEST_F(ComboTimerTest, ResetReturnsToX1AndStartBeginsAnEmptyWindow) {
    ReachTop();
    timer->ResetTimer();
    EXPECT_FALSE(timer->isEnabled);
    EXPECT_EQ(timer->ComboMultiplier(), 1);
    EXPECT_EQ(timer->comboCounter->text(), "x1");
    EXPECT_FALSE(RingShown());
    EXPECT_FALSE(timer->markerPivot->activeSelf());
    EXPECT_FALSE(timer->combo10Effect->isPlaying());
    timer->StartTimer();
    EXPECT_TRUE(timer->isEnabled);
    EXPECT_FLOAT_EQ(timer->comboTime, 0.0f);
}

} // namespace
