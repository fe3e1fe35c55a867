// The weekend sale popup over a scene in a summer-time zone: its countdown from Friday 17:00 and where it stops,
// and its close.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/VoWeekendSalePopupHandler.h"
#include "economy/WeekendSalePopupLayout.h"
#include "engine/text/WallClock.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

// Year and month are fixed to March 2026, so the cases differ only in day and time.
engine::DateTime Local(int day, int hour, int minute, int second) {
    return engine::DateTime(2026, 3, day, hour, minute, second, engine::DateTimeKind::Local);
}

class VoWeekendSalePopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        clock = &engine::WallClock::UseManual(Local(13, 17, 0, 0));
        popup = BuildWeekendSalePopup(popupRoot->transform(), 13);
        Start();
    }
    void TearDown() override {
        // The wall clock is global and would otherwise stay manual for the tests that follow.
        engine::WallClock::Reset();
        EconomyPopupFixture::TearDown();
    }
    std::string Shown() const { return popup->remainTime->text(); }

    // As a member it is set up before SetUp runs and undone after TearDown, so the local times of
    // the whole test are read in one zone.
    testsupport::ScopedTimeZone zone;
    engine::ManualWallClock* clock = nullptr;
    VoWeekendSalePopupHandler* popup = nullptr;
};

TEST_F(VoWeekendSalePopupHandlerTest, CountsDownWhileTheSaleIsOnAndStopsAtTheFirstStepItIsOff) {
    // 2026-03-13 is a Friday.
    struct Case {
        const char* what;
        engine::DateTime opened;
        const char* shown;
        const char* aSecondLater; // the clock moved on a second and the popup stepped past its next tick
        bool running;
    };
    // The sale ends as Monday begins: from Friday 17:00 that is 7 + 24 + 24 = 55 hours, from
    // Saturday 9:30 it is 14:30 + 24:00 = 38:30. A second after Sunday's last one the sale is off,
    // and the countdown stops without writing, so "00:00:01" stays.
    const Case cases[] = {
        {"Friday 16:59", Local(13, 16, 59, 0), "00:00:00", "00:00:00", false},
        {"Friday 17:00", Local(13, 17, 0, 0), "55:00:00", "54:59:59", true},
        {"Saturday", Local(14, 9, 30, 0), "38:30:00", "38:29:59", true},
        {"Sunday's last second", Local(15, 23, 59, 59), "00:00:01", "00:00:01", false},
        {"Monday", Local(16, 0, 0, 0), "00:00:00", "00:00:00", false},
    };
    for (const Case& c : cases) {
        // Sunday's case leaves "00:00:01" behind, which Monday's must not inherit.
        popup->remainTime->SetText("00:00:00");
        clock->Set(c.opened);
        Open(VoWeekendSalePopupHandler::kPopupName);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        // The wall clock alone does not step the popup; the game time after it brings the next
        // tick.
        clock->Advance(engine::TimeSpan::FromSeconds(1));
        Seconds(0.2);
        EXPECT_EQ(Shown(), c.aSecondLater) << c.what;
        EXPECT_EQ(popup->RunningCoroutineCount(), c.running ? 1 : 0) << c.what;
        // Asserted because a popup left open would spoil the cases after it.
        ASSERT_TRUE(VoScene::ClosePopup(VoWeekendSalePopupHandler::kPopupName));
        StepWhile([] { return VoScene::IsPopupClosing(); });
    }
}

TEST_F(VoWeekendSalePopupHandlerTest, TheCloseButtonAndTheEscapeAnswerFalse) {
    for (const bool escape : {false, true}) {
        // Forgets the sounds of the first pass, whose button sound would fail the check for the
        // escape.
        VoKWSoundHelper::Reset();
        Open(VoWeekendSalePopupHandler::kPopupName);
        if (escape)
            popup->OnEscape();
        else
            popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_EQ(answer.value_or("<open>"), "False") << escape;
        // Only the button makes the click sound; the closing sound comes either way.
        EXPECT_EQ(VoKWSoundHelper::IsPlaying("button_common"), !escape) << escape;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out")) << escape;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
