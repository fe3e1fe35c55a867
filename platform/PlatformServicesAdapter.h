#pragma once
// The platform services as the scene framework sees them: each call forwards to the persistent singletons and
// statics of this folder. The app installs one instance with IPlatformServices::Install.
#include "scene_framework/IPlatformServices.h"

class PlatformServicesAdapter : public IPlatformServices {
public:
    void SetAdSwitches(AdsType adsType, bool enableTestDevices) override;
    void SetEnableFireBase(bool enableFireBase) override;
    AdsType GetAdsType() const override;
    bool AdHasInit() const override;
    void AdInit() override;
    void ShowRewardedAd(std::function<void()> onNoRewardAdClosed, std::function<void()> reward) override;
    void FirebaseInit() override;
    bool GetBoolGameVideoLink() const override;
    void EventGameLinkOut() override;
    bool IsNetConnect() const override;
    void RegisterNetworkChange(std::function<void(bool)> callback) override;
    bool IsEditorPlatform() const override;
    void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) override;
    void RegisterHeartAlarm() override;
    void RegisterDailyAlarm() override;
    void RegisterTodayDailyGameAlarm() override;
    void RegisterSpinAlarm() override;
    void RegisterComebackAlarm() override;
};
