// The reward-received popup over a scene: what it shows for each parameter, and its own close after 1.3 s.
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/DailyRewardReceivePopupLayout.h"
#include "economy/StorePopupLayout.h"
#include "economy/VoDailyRewardReceivePopupHandler.h"
#include "economy/VoStorePopupHandler.h"

namespace {

using RewardType = DailyRewardItem::RewardType;

// Drives the reward-received popup on simulated time, with a store popup built beside it to cover
// it when needed. OpenReceived shows the popup with a parameter and records its close through
// closes and answer, while Shown and Presenting condense its visible state into values a test can
// compare. The tests then step time past the popup's own timeout and check what is displayed, when
// it goes and how often the callback runs.
class VoDailyRewardReceivePopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        popup = BuildDailyRewardReceivePopup(popupRoot->transform(), 13);
        BuildStorePopup(popupRoot->transform(), 14);
        Start();
    }
    // Opens the popup and counts the calls of its on-close callback.
    void OpenReceived(const engine::Variant& param) {
        // Zeroed per showing, so a count of 1 proves this showing's callback ran; answer still
        // holds the previous result until then.
        closes = 0;
        ASSERT_TRUE(VoScene::ShowPopup(VoDailyRewardReceivePopupHandler::kPopupName, param,
                                       [this](const engine::Variant& result) {
                                           ++closes;
                                           answer = result.ToString();
                                       }));
    }
    // Element order matters: the kind comes first, then the amount.
    static engine::Variant Reward(engine::Variant type, engine::Variant amount) {
        return engine::Variant(engine::VariantArray{std::move(type), std::move(amount)});
    }
    // Icon frame, icon scale and amount text.
    std::string Shown() const {
        // std::to_string prints a float with six decimals, so a scale of 2 reads "2.000000" in the
        // expected strings.
        return popup->image->spriteName() + " " + std::to_string(popup->image->transform()->localScale().x) + " " +
               popup->amountText->text();
    }
    bool Presenting() const {
        return popup->rewardRoot->transform()->localScale().x == 1.0f && popup->shine->activeSelf();
    }

    VoDailyRewardReceivePopupHandler* popup = nullptr;
    int closes = 0;
};

TEST_F(VoDailyRewardReceivePopupHandlerTest, ShowsTheRewardAndClosesItselfWithNullAfterOnePointThreeSeconds) {
    struct Case {
        const char* what;
        engine::Variant param;
        const char* shown;
    };
    // The last four entries share one outcome: a parameter that is not a full, well-typed pair is
    // dropped whole. A bomb with amount 1.5 shows coins x0, not a bomb.
    const Case cases[] = {
        {"timer", Reward(RewardType::TIMER, 2), "icon_props_timer 1.000000 x2"},
        {"coins at twice the size", Reward(RewardType::COIN, 100), "icon_top_coin 2.000000 x100"},
        {"hint", Reward(RewardType::HINT, 1), "icon_props_hint 1.000000 x1"},
        {"null", engine::Variant(), "icon_top_coin 2.000000 x0"},
        {"amount not an int", Reward(RewardType::BOMB, 1.5f), "icon_top_coin 2.000000 x0"},
        {"kind not a reward kind", Reward(3, 7), "icon_top_coin 2.000000 x0"},
        {"one element", engine::Variant(engine::VariantArray{engine::Variant(RewardType::SHUFFLE)}),
         "icon_top_coin 2.000000 x0"},
    };
    for (const Case& c : cases) {
        // The last icon shows until the next entry sets its own.
        popup->image->SetSprite("icon_props_bomb");
        popup->image->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        OpenReceived(c.param);
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("daily_get")) << c.what;
        // The checks fall at 0.9, 1.2 and 1.4 s, on both sides of the 1.3 s close: fully
        // presented, then shine off but still the current popup, then no longer open.
        Seconds(0.9);
        EXPECT_TRUE(Presenting()) << c.what;
        Seconds(0.3);
        EXPECT_FALSE(popup->shine->activeSelf()) << c.what;
        EXPECT_EQ(VoScene::CurrentPopup(), popup->gameObject()) << c.what;
        Seconds(0.2);
        EXPECT_FALSE(VoScene::IsPopupOpen()) << c.what;
        // The popup stops counting as open before its closing has finished, so the callback is
        // checked only after this wait.
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_EQ(closes, 1) << c.what;
        EXPECT_EQ(answer.value_or("<open>"), "") << c.what;
        EXPECT_EQ(popup->rewardRoot->transform()->localScale().x, 0.0f) << c.what;
        EXPECT_FALSE(popup->shine->activeSelf()) << c.what;
    }
    // The message is evaluated only on failure, when problems has an element, so front() is never
    // called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailyRewardReceivePopupHandlerTest, AnOtherKindLeavesTheIconAsItWas) {
    popup->image->SetSprite("icon_props_bomb");
    // The cast keeps the RewardType type, so unlike the plain int 3 above, the pair is accepted:
    // the amount becomes x4 while icon and scale stay.
    OpenReceived(Reward(static_cast<RewardType>(9), 4));
    EXPECT_EQ(Shown(), "icon_props_bomb 1.000000 x4");
}

TEST_F(VoDailyRewardReceivePopupHandlerTest, ARefusedCloseIsRetriedUntilThePopupIsOnTopAndNothingIsBusy) {
    OpenReceived(Reward(RewardType::COIN, 50));
    Seconds(1.0);
    // Another popup over it when its time is up: it waits, and never closes the one above.
    ASSERT_TRUE(VoScene::ShowPopup(VoStorePopupHandler::kPopupName));
    // Two seconds have now passed since opening, well beyond 1.3 s.
    Seconds(1.0);
    EXPECT_TRUE(VoScene::IsPopupOpen(VoStorePopupHandler::kPopupName));
    EXPECT_TRUE(VoScene::IsPopupOpen(VoDailyRewardReceivePopupHandler::kPopupName));
    EXPECT_EQ(closes, 0);

    // While the store's close runs the received popup's close is refused; it goes right after.
    ASSERT_TRUE(VoScene::ClosePopup(VoStorePopupHandler::kPopupName));
    StepWhile([] { return VoScene::IsPopupOpen(); });
    EXPECT_FALSE(VoScene::IsPopupOpen());
    StepWhile([] { return VoScene::IsPopupClosing(); });
    // Extra time in which a leftover retry would show up as a second callback.
    Seconds(1.0);
    EXPECT_EQ(closes, 1);
}

} // namespace
