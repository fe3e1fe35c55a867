// The heart popup over a scene, with a started heart front on a manual wall clock, the store behind its coin
// buttons, and advertisements switched off by the build (a rewarded video's action runs at once).
#include "tests/economy/HeartShopFixture.h"

#include "economy/HeartPopupLayout.h"
#include "economy/StorePopupLayout.h"
#include "economy/VoHeartPopupHandler.h"
#include "economy/VoStorePopupHandler.h"
#include "engine/input/BoxCollider.h"

namespace {

// Drives the heart popup through taps and direct calls and compares what it shows, sells and plays
// with the state of the hearts and the wallet. The fixture builds the heart popup and the store
// popup under one root and starts the scene; each test then sets hearts and coins, opens the
// popup, acts, and reads the result as short strings from Display, Hearts and Buttons. The stock
// is set before Open because the popup draws from it on opening, and changes made behind its back
// show only after a redraw. Tests that open it repeatedly close it between rounds.
class VoHeartPopupHandlerTest : public economytest::HeartShopFixture {
protected:
    void SetUp() override {
        // The base comes first, as the lines below build on its popupRoot, and both popups are in
        // place before the scene starts.
        HeartShopFixture::SetUp();
        popup = BuildHeartPopup(popupRoot->transform(), 13);
        // No pointer is kept: the tests ask VoScene for the store by its popup name.
        BuildStorePopup(popupRoot->transform(), 14);
        StartScene();
    }
    // The base call is qualified because this Open hides it.
    void Open() { EconomyPopupFixture::Open(VoHeartPopupHandler::kPopupName, "Level"); }
    // Count, caption, clock and which group shows ("full" or "normal").
    std::string Display() const {
        // Both group names are appended independently, so two groups showing at once would read
        // "fullnormal" and none would leave the end blank; either fails the comparison.
        return popup->heartCountText->text() + " | " + popup->normalHeartText->text() + " | " +
               popup->heartTimeText->text() + " | " + (popup->fullHeartRoot->activeSelf() ? "full" : "") +
               (popup->normalHeartRoot->activeSelf() ? "normal" : "");
    }

    static std::string Hearts() {
        // The count is the one limited to the maximum, so seven hearts in the wallet would read
        // "5/5".
        return std::to_string(VoHeartManager::GetHeartCount()) + "/" + std::to_string(VoHeartManager::MaxHeart);
    }
    // Whether a button takes taps, and its alpha.
    static std::string State(engine::Component* button) {
        const bool live = button->GetComponent<engine::BoxCollider>()->enabled();
        const auto* sprite = button->GetComponent<engine::Sprite>();
        // Keeps three characters of the printed alpha, 0.400000 becoming "0.4"; this cuts rather
        // than rounds, so 0.49 would read the same.
        return std::string(live ? "live " : "dimmed ") + std::to_string(sprite->GetColor().a).substr(0, 3);
    }
    // The advertisement, coin and refill buttons.
    std::string Buttons() const {
        return State(popup->freeBtn.Get()) + ", " + State(popup->coinBtn.Get()) + ", " + State(popup->refillBtn.Get());
    }
    static void TapButton(const engine::Component* button) { TapFresh(button->transform()); }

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
    // The unlimited case stands last because its 7200 s would still be running in a case placed
    // after it.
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
            // The wall clock and the frames move together, as in play, so the refill timer and the
            // unlimited period both lose two seconds.
            clock->Advance(engine::TimeSpan::FromSeconds(1));
            Seconds(1.0);
        }
        EXPECT_EQ(Display(), c.afterTwoSeconds) << c.what;
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupClosing(); });
        // An answer that has not come reads as "<open>", so this also fails when the popup never
        // reported its closing.
        EXPECT_EQ(answer.value_or("<open>"), "") << c.what;
    }
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoHeartPopupHandlerTest, TheCloseButtonClosesWithNullAndTheDisplayStopsFollowingTheTimer) {
    SetHearts(3);
    Open();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_in"));
    engine::Transform* close = popup->transform()->Find("panel")->Find("btnClose");
    // Goes through the screen position, so the button's place and its collider are tested along
    // with the handler.
    Tap(DesignScreen(close->position()));
    // Bounded, so a closing that never ends fails the checks below instead of hanging the run.
    for (int i = 0; i < 200 && VoScene::IsPopupClosing(); ++i)
        engine::Engine::Step();
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("popup_out"));
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_FALSE(VoScene::IsPopupOpen());

    const std::string before = popup->heartCountText->text();
    SetHearts(1);
    // Raised by hand with a changed stock: a popup still subscribed would redraw and show 1
    // instead of 3.
    VoHeartManager::onHeartTimeElapsed.Raise();
    EXPECT_EQ(popup->heartCountText->text(), before);
}

// Each case on a fresh opening: the hearts, an unlimited period, the coins, the button tapped; then the hearts,
// the coins, the sound, whether the store opened, the buttons and the analytics line.
TEST_F(VoHeartPopupHandlerTest, TheBuyingButtonsSellHeartsOnlyWhileTheHeartsAreNotFull) {
    struct Case {
        const char* what;
        int hearts;
        bool unlimited;
        int coins;
        const char* tap; // "free", "coin", "refill"
        const char* hearts2;
        int coins2;
        const char* sound; // the only one played, or ""
        bool store;
        const char* buttons;
        const char* line; // "" for none
    };
    // One heart costs 100 coins and the refill 90, hence the 60 and 89 that fall short and open
    // the store. None of these cases completes a refill, which matters because it is sold once a
    // run: a purchase here would leave the third button dimmed in the cases after it.
    const Case cases[] = {
        {"full: the buttons ignore taps", 5, false, 500, "coin", "5/5", 500, "", false,
         "dimmed 0.4, dimmed 0.4, dimmed 0.4", ""},
        {"full refill", 5, false, 500, "refill", "5/5", 500, "", false, "dimmed 0.4, dimmed 0.4, dimmed 0.4", ""},
        {"unlimited", 2, true, 500, "refill", "2/5", 500, "", false, "dimmed 0.4, dimmed 0.4, dimmed 0.4", ""},
        {"short of coins opens the store", 3, false, 60, "coin", "3/5", 60, "button_common", true,
         "live 1.0, live 1.0, live 1.0", ""},
        {"short of coins for the refill", 3, false, 89, "refill", "3/5", 89, "button_common", true,
         "live 1.0, live 1.0, live 1.0", ""},
        {"one for coins", 3, false, 250, "coin", "4/5", 150, "button_buy", false, "live 1.0, live 1.0, live 1.0",
         "goldencoin_refill_energy"},
        {"the last one for coins", 4, false, 100, "coin", "5/5", 0, "button_buy", false,
         "dimmed 0.4, dimmed 0.4, dimmed 0.4", "goldencoin_refill_energy"},
        {"one for an advertisement", 4, false, 0, "free", "5/5", 0, "button_common", false,
         "dimmed 0.4, dimmed 0.4, dimmed 0.4", "video_refill_energy"},
    };
    for (const Case& c : cases) {
        SetStock(c.hearts, c.coins, c.unlimited);
        Open();
        const std::string tap = c.tap;
        // The casts give all the branches one pointer type, which the conditional operator needs.
        engine::Component* button = tap == "free"   ? static_cast<engine::Component*>(popup->freeBtn.Get())
                                    : tap == "coin" ? static_cast<engine::Component*>(popup->coinBtn.Get())
                                                    : static_cast<engine::Component*>(popup->refillBtn.Get());
        TapButton(button);
        EXPECT_EQ(Hearts(), c.hearts2) << c.what;
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), c.coins2) << c.what;
        // Both sounds are checked each time, so a purchase must play "button_buy" without
        // "button_common", and an ignored tap neither.
        for (const char* sound : {"button_common", "button_buy"})
            EXPECT_EQ(VoKWSoundHelper::IsPlaying(sound), std::string(c.sound) == sound) << c.what << " " << sound;
        EXPECT_EQ(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName), c.store) << c.what;
        EXPECT_EQ(Buttons(), c.buttons) << c.what;
        EXPECT_EQ(Events(), c.line) << c.what;
        // The store may lie over the heart popup by now, so closing the heart popup alone would
        // not be enough for the next case.
        CloseAll();
    }
}

// A heart payment met with full hearts (the state not yet redrawn) takes nothing.
TEST_F(VoHeartPopupHandlerTest, ACoinPaymentWithFullHeartsIsRefused) {
    SetHearts(2);
    // Enough for either purchase, so a refusal can only come from the full hearts.
    SetCoins(500);
    Open();
    // Changed after opening and without a timer event, so the popup still shows two hearts and its
    // buttons are still live.
    SetHearts(5);
    VoHeartPopupHandler* handler = popup;
    // The handlers are called directly, so the refusal is tested in the handler itself and not
    // through a dimmed button.
    const std::function<void()> taps[] = {[handler] { handler->OnClickCoinOne(); },
                                          [handler] { handler->OnClickRefill(); }};
    for (const auto& tap : taps) {
        // Forgets the sound of the previous call, so each handler has to play its own.
        VoKWSoundHelper::Reset();
        tap();
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 500);
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
        EXPECT_FALSE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
    }
}

TEST_F(VoHeartPopupHandlerTest, TheTimerFillingTheHeartsWhileOpenDimsTheButtons) {
    SetHearts(4);
    Open();
    EXPECT_EQ(Buttons(), "live 1.0, live 1.0, live 1.0");
    // Two seconds short of the 360 s period, so the two seconds below bring the fifth heart while
    // the popup is open.
    VoHeartManager::Instance()->elapsedTime = 358.0f;
    Seconds(2.0);
    EXPECT_EQ(Hearts(), "5/5");
    EXPECT_EQ(popup->heartTimeText->text(), "FULL");
    EXPECT_EQ(Buttons(), "dimmed 0.4, dimmed 0.4, dimmed 0.4");
}

// The refill is sold once a run: dimmed while full, bought, and dimmed from then on, also in later openings.
TEST_F(VoHeartPopupHandlerTest, TheRefillIsBoughtOncePerRunForUpToFiveHearts) {
    struct Step {
        int max, hearts, coins;
        const char* hearts2;
        int coins2;
        const char* buttons;
    };
    // The order matters: the first tap is ignored on full hearts and must not use up the refill,
    // the second buys it for 200 - 90 = 110, and the third finds it sold although hearts are
    // missing and the coins would do.
    const Step steps[] = {
        {5, 5, 200, "5/5", 200, "dimmed 0.4, dimmed 0.4, dimmed 0.4"},
        // With the sixth heart an empty stock gets five.
        {6, 0, 200, "5/6", 110, "live 1.0, live 1.0, dimmed 0.4"},
        {5, 3, 200, "3/5", 200, "live 1.0, live 1.0, dimmed 0.4"},
    };
    for (const Step& s : steps) {
        VoHeartManager::MaxHeart = s.max;
        SetHearts(s.hearts);
        SetCoins(s.coins);
        Open();
        // In the first and last steps the button is dimmed, and the unchanged hearts and coins
        // show that the tap did nothing.
        TapButton(popup->refillBtn.Get());
        EXPECT_EQ(Hearts(), s.hearts2) << s.hearts << "/" << s.max;
        EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), s.coins2) << s.hearts << "/" << s.max;
        EXPECT_EQ(Buttons(), s.buttons) << s.hearts << "/" << s.max;
        EXPECT_FALSE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupClosing(); });
    }
}

TEST_F(VoHeartPopupHandlerTest, TheRefillFillsTwoOfFiveForNinetyCoins) {
    SetHearts(2);
    // Exactly the price, the other side of the limit from the 89 coins that open the store.
    SetCoins(90);
    Open();
    TapButton(popup->refillBtn.Get());
    // The refill gives up to five hearts but stops at the maximum, so only three are added to the
    // two.
    EXPECT_EQ(Hearts(), "5/5");
    EXPECT_EQ(Kelpwise::Wallet::GetItemCount("coin"), 0);
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_buy"));
    EXPECT_EQ(Events(), "hearts_item2");
    EXPECT_EQ(Buttons(), "dimmed 0.4, dimmed 0.4, dimmed 0.4");
}

} // namespace
