/*
 * Offers separate checks of ads, vibration, a toast and logging. The three ad methods follow one
 * path: clear the status text, ask the matching loader to show its ad, and write a completion
 * message from the callback.
 */
#include "devtools/TestLoadGoogleAd.h"

#include <string>

#include "engine/services/AdNetwork.h"
#include "foundation/AppConfig.h"
#include "foundation/VibrationControl.h"
#include "platform/VAZizAdControl.h"
#include "platform/VAZizAdLoadInterstitial.h"
#include "platform/VAZizAdLoadIntsRewarded.h"
#include "platform/VAZizAdLoadRewarded.h"
#include "scene_framework/pages/UIDFloatingMsg.h"

// Logs the position's name, or the bare number when the lookup gives an empty name.
void TestLoadGoogleAd::LoadAdBanner(int type) {
    const std::string_view name = engine::AdPositionName(static_cast<engine::AdPosition>(type));
    AppConfig::LogTog(name.empty() ? std::to_string(type) : std::string(name));
}

void TestLoadGoogleAd::SetStatus(const char* text) {
    // Without a status label the text is dropped, so the ad checks also run on a page that has
    // none.
    if (engine::Text* status = textStatus.Get())
        status->SetText(text);
}

void TestLoadGoogleAd::LoadInterstitial() {
    // Cleared first, so that a message left by an earlier ad is not taken for this one's.
    SetStatus("");
    // The callback holds a Ref instead of a bare pointer and looks the page up again when it runs,
    // because the page may be gone by then.
    GoogleMobAds::VAZizAdLoadInterstitial::Instance().ShowMobAd([self = engine::Ref<TestLoadGoogleAd>(this)] {
        if (TestLoadGoogleAd* page = self.Get())
            page->SetStatus("插页式广告 Complete");
    });
}

void TestLoadGoogleAd::LoadIntsRewarded() {
    SetStatus("");
    GoogleMobAds::VAZizAdLoadIntsRewarded::Instance().ShowMobAd([self = engine::Ref<TestLoadGoogleAd>(this)] {
        if (TestLoadGoogleAd* page = self.Get())
            page->SetStatus("插页式奖励广告 Complete");
    });
}

void TestLoadGoogleAd::LoadVideoReward() {
    SetStatus("");
    GoogleMobAds::VAZizAdLoadRewarded::Instance().ShowMobAd([self = engine::Ref<TestLoadGoogleAd>(this)] {
        if (TestLoadGoogleAd* page = self.Get())
            page->SetStatus("视频奖励广告 Complete");
    });
}

void TestLoadGoogleAd::ShowVibration(int type) {
    // The number is passed on as given, with no range check here.
    VibrationControl::Instance()->Haptic(type);
}

void TestLoadGoogleAd::ShowAdInspector() {
    GoogleMobAds::VAZizAdControl::Instance()->ShowAdInspector();
}

void TestLoadGoogleAd::ToastTest() {
    UIDFloatingMsg::Show("Test 121");
}

void TestLoadGoogleAd::SceneLoadToGame() {
    AppConfig::LogTog("主场景");
}
