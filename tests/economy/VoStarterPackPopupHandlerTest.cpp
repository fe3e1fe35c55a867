// The starter offer popup over a scene: its countdown to the stored end of the offer, where it stops, and its
// close.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/StarterPackPopupLayout.h"
#include "economy/VoStarterPackPopupHandler.h"
#include "engine/text/WallClock.h"
#include "game_helpers/CommonFunc.h"

#include <optional>

namespace {

class VoStarterPackPopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        // The manual clock stands at noon local time, so the stored end dates give exact
        // remainders: 14:00:00 is two hours off.
        clock = &engine::WallClock::UseManual(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Local));
        // A wallet that holds the starter pack's item, not yet bought.
        wallet.reset();
        // The old instance is gone before this text is stored and a new one loads it, so the
        // counts come from here and not from the base fixture.
        engine::PreferenceStore::Instance().SetString(Kelpwise::WalletInstance::kKey,
                                                      R"([{"id":"coin","count":0},{"id":"starterpack","count":0}])");
        wallet = std::make_unique<Kelpwise::WalletInstance>();
        ASSERT_TRUE(wallet->Load());
        popup = BuildStarterPackPopup(popupRoot->transform(), 13);
        Start();
    }
    void TearDown() override {
        // The wall clock is global, so it is reset here to keep the fixed time from reaching later
        // tests.
        engine::WallClock::Reset();
        EconomyPopupFixture::TearDown();
    }

    engine::ManualWallClock* clock = nullptr;
    VoStarterPackPopupHandler* popup = nullptr;
};

TEST_F(VoStarterPackPopupHandlerTest, CountsDownToTheStoredEndAndStopsOnceTheOfferIsOff) {
    struct Case {
        const char* what;
        std::optional<std::string> end; // the stored end date; none when absent
        int bought;
        const char* shown;
        const char* aSecondLater; // the clock moved on a second and the popup stepped past its next tick
        bool running;
    };
    // In the last-second case the clock reaches the end as it moves on. The popup then stops
    // without writing a new text, so "00:00:01" stays.
    const Case cases[] = {
        {"no end stored", std::nullopt, 0, "00:00:00", "00:00:00", false},
        {"an end that does not parse", "soon", 0, "00:00:00", "00:00:00", false},
        {"two hours left", "2026/03/05 14:00:00", 0, "02:00:00", "01:59:59", true},
        {"the last second", "2026/03/05 12:00:01", 0, "00:00:01", "00:00:01", false},
        {"bought", "2026/03/05 14:00:00", 1, "00:00:00", "00:00:00", false},
    };
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    for (const Case& c : cases) {
        clock->Set(engine::DateTime(2026, 3, 5, 12, 0, 0, engine::DateTimeKind::Local));
        // The last-second case leaves "00:00:01" behind, which the bought case after it must not
        // inherit.
        popup->remainTime->SetText("00:00:00");
        prefs.DeleteKey(CommonFunc::kStarterExpireDateKey);
        if (c.end)
            prefs.SetString(CommonFunc::kStarterExpireDateKey, *c.end);
        // Gain adds a difference, so the wanted count minus the current one sets the count
        // exactly: 1 - 0 gains one for the bought case.
        Kelpwise::Wallet::Gain(CommonFunc::kStarterPackItem,
                               c.bought - Kelpwise::Wallet::GetItemCount(CommonFunc::kStarterPackItem));
        Open(VoStarterPackPopupHandler::kPopupName);
        EXPECT_EQ(popup->remainTime->text(), c.shown) << c.what;
        // Wall time and game time move apart: the first changes what is left of the offer, the
        // second lets the countdown take its next tick.
        clock->Advance(engine::TimeSpan::FromSeconds(1));
        Seconds(0.2);
        EXPECT_EQ(popup->remainTime->text(), c.aSecondLater) << c.what;
        EXPECT_EQ(popup->RunningCoroutineCount(), c.running ? 1 : 0) << c.what;
        popup->OnClickClose();
        StepWhile([] { return VoScene::IsPopupClosing(); });
        // "<open>" appears only if the popup never answered.
        EXPECT_EQ(answer.value_or("<open>"), "False") << c.what;
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

} // namespace
