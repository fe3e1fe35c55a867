// The prize wheel over a scene with advertisements switched off (a spin's reward comes inside the tap), the
// received popup above it, and the draw replayed from a seed. A spin's prize is paid when the video earns it.
#include "tests/economy/EconomyPopupFixture.h"
#include "tests/economy/LateRewardAds.h"

#include "economy/CoinViewItem.h"
#include "economy/CoinViewItemLayout.h"
#include "economy/DailyRewardReceivePopupLayout.h"
#include "economy/DailySpinPopupLayout.h"
#include "economy/RandomPrizePicker.h"
#include "economy/VoCoinManager.h"
#include "economy/VoDailyRewardReceivePopupHandler.h"
#include "economy/VoDailySpinPopupHandler.h"
#include "engine/core/SystemRandom.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "platform/VAZizAdConfig.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using RewardType = DailyRewardItem::RewardType;

class VoDailySpinPopupHandlerTest : public economytest::EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        RandomPrizePicker::ResetStatics();
        ResetPlatformStatics();
        EventManager::Reset();
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        engine::GameObject::Create("Managers")->AddComponent<VoCoinManager>();
        wheel = BuildDailySpinPopup(popupRoot->transform(), 13);
        BuildDailyRewardReceivePopup(popupRoot->transform(), 14);
        Start();
    }
    void TearDown() override {
        RandomPrizePicker::ResetStatics();
        ResetPlatformStatics();
        EventManager::Reset();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        EconomyPopupFixture::TearDown();
    }
    void OpenWheel() { Open(VoDailySpinPopupHandler::kPopupName); }
    float WheelAngle() const { return wheel->wheelRoot->transform()->localEulerAngles().z; }
    bool CloseShown() const { return wheel->closeBtn->activeSelf(); }
    // The wallet count of the slot's kind.
    static int Held(RewardType type) {
        switch (type) {
        case RewardType::COIN:
            return VoCoinManager::Amount();
        case RewardType::HINT:
            return Kelpwise::Wallet::GetItemCount("hint");
        case RewardType::SHUFFLE:
            return Kelpwise::Wallet::GetItemCount("shuffle");
        case RewardType::BOMB:
            return Kelpwise::Wallet::GetItemCount("bomb");
        case RewardType::TIMER:
            return Kelpwise::Wallet::GetItemCount("timer");
        }
        return 0;
    }
    // Every kind the wheel gives, as the wallet holds it.
    static std::vector<int> Holdings() {
        std::vector<int> held;
        for (RewardType type :
             {RewardType::COIN, RewardType::HINT, RewardType::SHUFFLE, RewardType::BOMB, RewardType::TIMER})
            held.push_back(Held(type));
        return held;
    }
    // Seeds the draw so that the next `spins` spins land on one coin slot; its amount.
    int SeedCoinSpins(int spins) {
        for (std::uint64_t seed = 1; seed < 1000; ++seed) {
            engine::SystemRandom twin(seed);
            int slot = -1;
            bool same = true;
            for (int i = 0; i < spins && same; ++i) {
                const int drawn = wheel->SlotForDraw(twin.Next(0, RandomPrizePicker::kDrawRange));
                same = (slot < 0 || drawn == slot) &&
                       wheel->RewardList()[static_cast<std::size_t>(drawn)].first == RewardType::COIN;
                slot = drawn;
            }
            if (same) {
                engine::SystemRandom::SetSeeder([seed] { return seed; });
                return wheel->RewardList()[static_cast<std::size_t>(slot)].second;
            }
        }
        ADD_FAILURE() << "no seed draws " << spins << " spins of one coin slot";
        return 0;
    }
    int LitLights() const {
        int lit = 0;
        for (const auto& light : wheel->lights)
            lit += light->spriteName() == "wheel_light_on" ? 1 : 0;
        return lit;
    }
    void TapSpin() { Tap(DesignScreen(wheel->spinBtn->transform()->position())); }
    // Frames of 0.1 s until the wheel stands, at most `seconds`.
    void TurnUntilStill(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10) && wheel->IsSpinPlaying(); ++i)
            engine::Engine::Advance(0.1);
    }

    VoDailySpinPopupHandler* wheel = nullptr;
};

TEST_F(VoDailySpinPopupHandlerTest, DrawsAnglesAndTheEaseOfASpin) {
    const std::pair<int, int> slots[] = {{0, 0},    {2500, 0}, {2501, 1}, {4500, 1},
                                         {4501, 2}, {9000, 6}, {9001, 7}, {9999, 7}};
    for (const auto& [draw, slot] : slots)
        EXPECT_EQ(wheel->SlotForDraw(draw), slot) << draw;

    EXPECT_FLOAT_EQ(wheel->SpinAngleFor(5, -10), 237.5f);
    EXPECT_FLOAT_EQ(wheel->SpinAngleFor(0, 0), 22.5f);
    struct Turn {
        float wheelAngle, target, cycleDraw, rotation;
    };
    // From the rest angle (-22.5, read back as 337.5) to slot 0: whole turns only.
    const Turn turns[] = {{337.5f, 22.5f, 2.0f, 720.0f},           {337.5f, 22.5f, 2.5f, 1080.0f},
                          {337.5f, 22.5f, 3.0f, 1080.0f},          {337.5f, 22.5f, 3.01f, 1440.0f},
                          {337.5f, 22.5f, 4.0f, 1440.0f},          {0.0f, 237.5f, 2.5f, 237.5f + 1080.0f},
                          {100.0f, 237.5f, 3.5f, 337.5f + 1440.0f}};
    for (const Turn& t : turns) {
        const float r = VoDailySpinPopupHandler::RotationFor(t.wheelAngle, t.target, t.cycleDraw);
        EXPECT_NEAR(r, t.rotation, 1e-3f) << t.wheelAngle << " to " << t.target << " with " << t.cycleDraw;
        // The rest angle -(a0 + R) lies on the target, whole turns apart.
        EXPECT_NEAR(std::remainder(-(-t.wheelAngle + r) + t.target, 360.0f), 0.0f, 1e-3f);
    }

    const float s = 0.2f / 3.0f;
    EXPECT_FLOAT_EQ(wheel->Progress(0.0f, 3.0f), 0.0f);
    EXPECT_NEAR(wheel->Progress(s, 3.0f), s, 1e-6f) << "after 0.2 s of 3 s: 6.67 %";
    EXPECT_NEAR(wheel->Progress(s - 1e-4f, 3.0f), wheel->Progress(s + 1e-4f, 3.0f), 1e-3f) << "continuous at s";
    EXPECT_FLOAT_EQ(wheel->Progress(1.0f, 3.0f), 1.0f);
    float last = -1.0f;
    for (int i = 0; i <= 100; ++i) {
        const float p = wheel->Progress(static_cast<float>(i) / 100.0f, 4.0f);
        EXPECT_GE(p, last) << i;
        if (i < 90) {
            EXPECT_GT(p, last) << i;
        }
        last = p;
    }
}

TEST_F(VoDailySpinPopupHandlerTest, ASpinPaysTheDrawnSlotAtOnceAndRestsOnIt) {
    OpenWheel();
    EXPECT_NEAR(WheelAngle(), 337.5f, 1e-3f);
    EXPECT_EQ(LitLights(), 0);
    EXPECT_EQ(wheel->RewardIndex(), -1);

    // Two spins in one showing: the second starts where the first stopped.
    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        const float began = engine::Time::time();
        TapSpin();
        Frames(1);
        ASSERT_TRUE(wheel->IsSpinPlaying());
        EXPECT_TRUE(wheel->AlreadySpinned());
        EXPECT_FALSE(CloseShown());
        EXPECT_TRUE(VoKWSoundHelper::IsPlaying("daily_spin"));
        const int slot = wheel->RewardIndex();
        ASSERT_GE(slot, 0);
        const auto [type, amount] = wheel->RewardList()[static_cast<std::size_t>(slot)];
        const int before = Held(type) - amount;
        EXPECT_GE(before, 0) << "paid the moment the video earned it, before the wheel turns";

        TapSpin(); // a second tap while turning is ignored
        wheel->OnClickClose();
        Seconds(1.0);
        EXPECT_GT(LitLights(), 0) << "the lights blink while it turns";
        EXPECT_EQ(VoScene::CurrentPopup(), wheel->gameObject()) << "no close while it turns";
        TurnUntilStill(4.0);
        ASSERT_FALSE(wheel->IsSpinPlaying());
        EXPECT_LE(engine::Time::time() - began, 4.2f);
        EXPECT_EQ(wheel->RewardIndex(), slot);

        // At rest, slot k lies under the pointer within its sector: -(22.5 + 45 k + jitter), jitter -10 to 9.
        const float jitter = std::remainder(-WheelAngle() - 22.5f - 45.0f * static_cast<float>(slot), 360.0f);
        EXPECT_GE(jitter, -10.01f);
        EXPECT_LE(jitter, 9.01f);
        EXPECT_NEAR(jitter, std::round(jitter), 0.01f) << "a whole number of degrees";
        EXPECT_TRUE(CloseShown());
        EXPECT_FALSE(wheel->AlreadySpinned());

        ASSERT_NE(VoScene::CurrentPopup(), nullptr);
        EXPECT_EQ(VoScene::CurrentPopup()->name(), VoDailyRewardReceivePopupHandler::kPopupName);
        Seconds(1.0);
        EXPECT_EQ(LitLights(), 0);
        Seconds(0.4);
        StepWhile([] { return VoScene::IsPopupClosing(); });
        EXPECT_EQ(VoScene::CurrentPopup(), wheel->gameObject());
        EXPECT_EQ(Held(type), before + amount) << "paid once";
    }

    wheel->OnClickClose();
    StepWhile([] { return VoScene::IsPopupClosing(); });
    EXPECT_EQ(answer.value_or("<open>"), "");
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(VoDailySpinPopupHandlerTest, ADrawWithTheSameSeedLandsOnTheSameSlotAndIsPaidOnceWithoutItsReceivedPopup) {
    engine::SystemRandom::SetSeeder([] { return std::uint64_t{77}; });
    engine::SystemRandom twin(77);
    const int expected = wheel->SlotForDraw(twin.Next(0, 10000));
    const auto [type, amount] = wheel->RewardList()[static_cast<std::size_t>(expected)];
    const int before = Held(type);

    // The received popup is already on the stack, under the wheel: it cannot open again; the prize is paid all the
    // same.
    ASSERT_TRUE(VoScene::ShowPopup(
        VoDailyRewardReceivePopupHandler::kPopupName,
        engine::Variant(engine::VariantArray{engine::Variant(RewardType::COIN), engine::Variant(0)})));
    VoScene::ShowPopup(VoDailySpinPopupHandler::kPopupName);
    StepWhile([] { return VoScene::IsPopupShowing(); });
    ASSERT_EQ(VoScene::CurrentPopup(), wheel->gameObject());
    wheel->OnClickSpinBtn();
    EXPECT_EQ(wheel->RewardIndex(), expected);
    EXPECT_EQ(Held(type), before + amount);
    TurnUntilStill(4.5);
    EXPECT_EQ(Held(type), before + amount);
}

// A prize whose commit fails (the player has been told) turns nothing and shows nothing won; the spin is taken all the
// same, so the showing takes no other spin and grants nothing more. The prize stays in memory, on the displays at
// once, and goes with the next save that succeeds.
TEST_F(VoDailySpinPopupHandlerTest, APrizeThatCannotBeKeptTurnsNothingAndTakesTheShowingsSpin) {
    const int amount = SeedCoinSpins(1);
    ASSERT_FALSE(HasFatalFailure());
    OpenWheel();
    const int coins = VoCoinManager::Amount();
    engine::PreferenceStore::Instance().Close(); // no file: every commit fails
    wheel->OnClickSpinBtn();
    Frames(2);
    EXPECT_FALSE(wheel->IsSpinPlaying());
    EXPECT_TRUE(wheel->AlreadySpinned());
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(VoScene::CurrentPopup(), wheel->gameObject()) << "no received popup";
    EXPECT_EQ(VoCoinManager::Amount(), coins + amount) << "in memory";
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins + amount) << "nothing flies";

    const int slot = wheel->RewardIndex();
    const std::vector<int> held = Holdings();
    TapSpin();
    wheel->OnClickSpinBtn();
    Seconds(1.0);
    EXPECT_FALSE(wheel->IsSpinPlaying());
    EXPECT_EQ(wheel->RewardIndex(), slot) << "no second draw";
    EXPECT_EQ(Holdings(), held) << "no second prize";
    wheel->OnClickClose();
    StepWhile([] { return VoScene::IsPopupClosing(); });
    EXPECT_EQ(answer.value_or("<open>"), "");
}

// The coins of a coin slot are paid as the wheel starts to turn, but the coin counters count them only as it comes to
// rest; a wheel put away while it turns lands them at once.
TEST_F(VoDailySpinPopupHandlerTest, ACoinPrizeReachesTheCountersAsTheWheelStops) {
    const int amount = SeedCoinSpins(2);
    ASSERT_FALSE(HasFatalFailure());
    CoinViewItem* counter = BuildCoinViewItem(VoScene::CurrentScene()->transform(), {0.0f, 4.5f, 0.0f});
    Frames(1);
    OpenWheel();
    const int coins = VoCoinManager::Amount();
    const std::string shown = std::to_string(coins);
    EXPECT_EQ(counter->coinCountText->text(), shown);

    wheel->OnClickSpinBtn();
    Frames(1);
    ASSERT_TRUE(wheel->IsSpinPlaying());
    EXPECT_EQ(VoCoinManager::Amount(), coins + amount) << "paid as it starts to turn";
    for (int i = 0; i < 50 && wheel->IsSpinPlaying(); ++i) {
        ASSERT_EQ(counter->coinCountText->text(), shown) << "after " << engine::Time::time() << " s";
        engine::Engine::Advance(0.1);
    }
    ASSERT_FALSE(wheel->IsSpinPlaying());
    EXPECT_EQ(counter->coinCountText->text(), std::to_string(coins + amount)) << "on the frame it stops";
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
    Seconds(1.4);
    StepWhile([] { return VoScene::IsPopupClosing(); });
    ASSERT_EQ(VoScene::CurrentPopup(), wheel->gameObject());

    // The second spin: the wheel is put away mid-turn.
    wheel->OnClickSpinBtn();
    Seconds(1.0);
    ASSERT_TRUE(wheel->IsSpinPlaying());
    EXPECT_EQ(VoCoinManager::DisplayedAmount(), coins + amount);
    wheel->gameObject()->SetActive(false);
    EXPECT_EQ(VoCoinManager::CoinsInFlight(), 0);
    EXPECT_EQ(counter->coinCountText->text(), std::to_string(coins + 2 * amount));
}

TEST_F(VoDailySpinPopupHandlerTest, TheUnboundAdSpinTakesTheShowingsSpinWithoutTurning) {
    OpenWheel();
    EXPECT_FALSE(wheel->adSpinBtn->activeSelf());
    wheel->OnClickAdSpinBtn();
    EXPECT_TRUE(wheel->AlreadySpinned());
    EXPECT_TRUE(VoKWSoundHelper::IsPlaying("button_common"));
    TapSpin();
    Frames(2);
    EXPECT_FALSE(wheel->IsSpinPlaying());
    EXPECT_EQ(wheel->RewardIndex(), -1);
    // A new showing starts afresh.
    wheel->OnClickClose();
    StepWhile([] { return VoScene::IsPopupClosing(); });
    OpenWheel();
    EXPECT_FALSE(wheel->AlreadySpinned());
}

TEST_F(VoDailySpinPopupHandlerTest, ASpinRewardThatComesAfterTheCloseStartsNothing) {
    economytest::StartLateRewardAds(1.0f);
    ASSERT_FALSE(HasFatalFailure());
    OpenWheel();
    wheel->OnClickSpinBtn();
    Seconds(0.5);
    wheel->OnClickClose(); // the video is still up: the wheel stands, so the close is taken
    StepWhile([] { return VoScene::IsPopupClosing(); });
    ASSERT_FALSE(VoScene::IsPopupOpen());
    Seconds(2.0);
    EXPECT_FALSE(wheel->IsSpinPlaying());
    EXPECT_FALSE(wheel->AlreadySpinned());
    EXPECT_EQ(wheel->RewardIndex(), -1);
    EXPECT_FALSE(VoScene::IsPopupOpen());

    // Open again, the reward comes while it shows: the spin starts.
    OpenWheel();
    wheel->OnClickSpinBtn();
    Seconds(1.5);
    EXPECT_TRUE(wheel->IsSpinPlaying());
}

} // namespace
