#pragma once
// The economy popup fixture with what the heart popup and the store sell through: started heart and coin managers
// on a manual wall clock, advertisements switched off by the build (a rewarded video's action runs at once) and
// the analytics stand-in. The test builds its popups between SetUp() and StartScene().
#include "tests/economy/EconomyPopupFixture.h"

#include "economy/VoCoinManager.h"
#include "economy/VoHeartManager.h"
#include "engine/services/Analytics.h"
#include "engine/text/WallClock.h"
#include "platform/FirebaseConfig.h"
#include "platform/FirebaseControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdLoadRewarded.h"

#include <string>

namespace economytest {

class HeartShopFixture : public EconomyPopupFixture {
protected:
    void SetUp() override {
        EconomyPopupFixture::SetUp();
        VoHeartManager::ResetStatics();
        VAZizAdConfig::SetAdsType(AdsType::CLOSE);
        FirebaseConfig::SetIsEnableFireBase(true);
        FirebaseControl::Instance()->Init();
        clock = &engine::WallClock::UseManual(engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->AddComponent<VoHeartManager>();
        managers->AddComponent<VoCoinManager>();
        VoHeartManager::Initialize();
    }
    void TearDown() override {
        engine::Analytics::Reset();
        FirebaseConfig::Reset();
        VoHeartManager::ResetInstance();
        VoHeartManager::ResetStatics();
        VoCoinManager::ResetInstance();
        VoCoinManager::ResetStatics();
        GoogleMobAds::VAZizAdLoadRewarded::ResetInstance();
        FirebaseControl::ResetInstance();
        VAZizAdConfig::Reset();
        engine::WallClock::Reset();
        EconomyPopupFixture::TearDown();
    }
    // Enters the scene and lets analytics start.
    static void StartScene() {
        Start();
        Frames(1);
        ASSERT_TRUE(FirebaseControl::Instance()->IsInitAnalytics());
    }

    static void SetHearts(int count) {
        Kelpwise::Wallet::Gain("heart", count - Kelpwise::Wallet::GetItemCount("heart"));
    }
    static void SetCoins(int count) { Kelpwise::Wallet::Gain("coin", count - Kelpwise::Wallet::GetItemCount("coin")); }
    // The hearts and coins held, with no unlimited period or one of an hour.
    static void SetStock(int hearts, int coins, bool unlimitedHour) {
        VoHeartManager::Instance()->unlimitedEndTime = engine::DateTime();
        SetHearts(hearts);
        SetCoins(coins);
        if (unlimitedHour)
            VoHeartManager::ActivateUnlimitedHeart(3600.0f);
    }
    // A tap on the object with the analytics and sounds of earlier taps forgotten.
    static void TapFresh(const engine::Transform* target) {
        engine::Analytics::Reset();
        VoKWSoundHelper::Reset();
        Tap(DesignScreen(target->position()));
    }
    // The analytics events sent since the last tap, joined.
    static std::string Events() {
        std::string joined;
        for (const std::string& name : engine::Analytics::eventNames())
            joined += (joined.empty() ? "" : " ") + name;
        return joined;
    }
    // Lets a showing popup finish, then closes every open one.
    static void CloseAll() {
        StepWhile([] { return VoScene::IsPopupShowing(); });
        while (VoScene::IsPopupOpen()) {
            VoScene::ClosePopup(VoScene::CurrentPopup()->name());
            StepWhile([] { return VoScene::IsPopupClosing(); });
        }
    }

    engine::ManualWallClock* clock = nullptr;
};

} // namespace economytest
