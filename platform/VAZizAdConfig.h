#pragma once
// The advertisement wrapper's static settings. AppMain copies its build switches into AdsType and
// IsEnableTestDevices when it wakes, before anything reads them; the manager opens and closes advertisements as a
// whole through IsEnableAds. The rest are fixed names, texts and timings the loaders share.
#include "scene_framework/AdsType.h"

class VAZizAdConfig {
public:
    // The ad-unit resource (unit ids per kind, platform and build type, and the test devices).
    static constexpr const char* GG_AD_INFO_JSON_PATH = "gg_mob_ad_info";
    // An app-id resource; nothing loads it.
    static constexpr const char* GG_APP_ID_JSON_PATH = "gg_mob_app_id";
    // The one keyword of every ad request.
    static constexpr const char* GG_AD_KEYWORD = "game";
    // The box after a rewarded ad closed without its reward.
    static constexpr const char* SKIPPED_REWARDS_TIPS = "WATCH FULL VIDEO TO GET REWARDS!";
    // Nothing reads it: the app-open ad follows IsEnableAds alone.
    static constexpr bool IsOpenAppOpenAd = true;
    // Seconds the loading window waits for an ad to load.
    static constexpr float LoadAdOutTime = 10.0f;
    // Nothing reads it: the wrapper never retries a failed load.
    static constexpr int LoadAdFailuresMax = 0;
    // The unit id used where the resource gives none.
    static constexpr const char* DefaultAdId = "unused";

    static ::AdsType AdsType() { return state().adsType; }
    static void SetAdsType(::AdsType value) { state().adsType = value; }
    static bool IsEnableTestDevices() { return state().isEnableTestDevices; }
    static void SetIsEnableTestDevices(bool value) { state().isEnableTestDevices = value; }
    // The run-time switch of all advertisements: off until the manager opens them, off for the run once the
    // build type is CLOSE or every ad kind has been switched off.
    static bool IsEnableAds() { return state().isEnableAds; }
    static void SetIsEnableAds(bool value) { state().isEnableAds = value; }

    static void Reset() { state() = State{}; }

private:
    struct State {
        ::AdsType adsType = ::AdsType::DEBUG;
        bool isEnableTestDevices = false;
        bool isEnableAds = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};
