#pragma once
// The advertisement wrapper's static settings. AppMain copies its build switches into AdsType and
// IsEnableTestDevices when it wakes, before anything reads them.
#include "scene_framework/AdsType.h"

class VAZizAdConfig {
public:
    static ::AdsType AdsType() { return state().adsType; }
    static void SetAdsType(::AdsType value) { state().adsType = value; }
    static bool IsEnableTestDevices() { return state().isEnableTestDevices; }
    static void SetIsEnableTestDevices(bool value) { state().isEnableTestDevices = value; }
    // The run-time switch of all advertisements; off for the run once the build type is CLOSE.
    static bool IsEnableAds() { return state().isEnableAds; }
    static void SetIsEnableAds(bool value) { state().isEnableAds = value; }

    static void Reset() { state() = State{}; }

private:
    struct State {
        ::AdsType adsType = ::AdsType::DEBUG;
        bool isEnableTestDevices = false;
        bool isEnableAds = true;
    };
    static State& state() {
        static State s;
        return s;
    }
};
