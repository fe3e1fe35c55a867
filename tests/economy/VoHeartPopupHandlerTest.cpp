// The heart popup over a scene, with a started heart front on a manual wall clock.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/HeartPopupLayout.h"
#include "economy/VoHeartManager.h"
#include "economy/VoHeartPopupHandler.h"
#include "engine/text/WallClock.h"

namespace {

class VoHeartPopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        VoHeartManager::ResetStatics();
        clock = &engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::GameObject::Create("Managers")->AddComponent<VoHeartManager>();
        VoHeartManager::Initialize();
        popup = BuildHeartPopup(popupRoot->transform(), 13);
        Start();
    }
    void TearDown() override {
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        engine::WallClock::Reset();
        EconomyPopupFixture::TearDown();
    }
    void Open() { EconomyPopupFixture::Open(VoHeartPopupHandler::kPopupName, "Level"); }
    static void SetHearts(int count) {
        Kelpwise::Wallet::Gain("heart", count - Kelpwise::Wallet::GetItemCount("heart"));
    }
    // Count, caption, clock and which group shows ("full" or "normal").
    std::string Display() const {
        return popup->heartCountText->text() + " | " + popup->normalHeartText->text() + " | " +
               popup->heartTimeText->text() + " | " + (popup->fullHeartRoot->activeSelf() ? "full" : "") +
               (popup->normalHeartRoot->activeSelf() ? "normal" : "");
    }

    engine::ManualWallClock* clock = nullptr;
    VoHeartPopupHandler* popup = nullptr;
};

TEST_F(VoHeartPopupHandlerTest, ShowsTheCountAndTheClockOfTheHeartsAndKeepsThemRunningWhileOpen) {
    struct Case {
        const char* what;
        int hearts;
        float unlimitedSeconds;
        const char* shown;
        const char* afterTwoSeconds;
    };
    const Case cases[] = {
        {"full", 5, 0.0f, "5 | TIME TO NEXT HEART | FULL | full", "5 | TIME TO NEXT HEART | FULL | full"},
        {"two of five", 2, 0.0f, "2 | TIME TO NEXT HEART | 06:00 | normal", "2 | TIME TO NEXT HEART | 05:58 | normal"},
        {"unlimited", 5, 7200.0f, "MAX | REMAINING TIME | 02:00:00 | normal",
         "MAX | REMAINING TIME | 01:59:58 | normal"},
    };
    for (const Case& c : cases) {
        SetHearts(c.hearts);
        if (c.unlimitedSeconds > 0.0f)
            VoHeartManager::ActivateUnlimitedHeart(c.unlimitedSeconds);
        Open();
        EXPECT_EQ(Display(), c.shown) << c.what;
        for (int i = 0; i < 2; ++i) {
            clock->Advance(engine::TimeSpan::FromSeconds(1));
            Seconds(1.0);
        }
        EXPECT_EQ(Display(), c.afterTwoSeconds) << c.what;
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_EQ(answer.value_or("<open>"), "") << c.what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoHeartPopupHandlerTest, TheCloseButtonClosesWithNullAndTheDisplayStopsFollowingTheTimer) {
    SetHearts(3);
    Open();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    engine::Transform* close = popup->transform()->Find("panel")->Find("btnClose");
    Tap(DesignScreen(close->position()));
    for (int i = 0; i < 200 && VoScene::IsPopupClosing(); ++i)
        engine::Engine::Step();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_FALSE(VoScene::IsPopupOpen());

    const std::string before = popup->heartCountText->text();
    SetHearts(1);
    VoHeartManager::onHeartTimeElapsed.Raise();
    EXPECT_EQ(popup->heartCountText->text(), before);
}

} // namespace
