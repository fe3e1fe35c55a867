#pragma once
// What the scene framework asks of the platform services (advertisements, analytics and remote configuration,
// the device bridge, local notifications), which sit above it. The platform layer implements this interface and
// the app installs it at start-up; tests install fakes. With nothing installed, callers answer neutrally.
#include "scene_framework/AdsType.h"

#include <functional>
#include <string>

class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;

    // Start-up switches, copied in by AppMain when it wakes.
    virtual void SetAdSwitches(AdsType adsType, bool enableTestDevices) = 0;
    virtual void SetEnableFireBase(bool enableFireBase) = 0;

    // Advertisements: the build type, whether the wrapper has started, and its start.
    virtual AdsType GetAdsType() const = 0;
    virtual bool AdHasInit() const = 0;
    virtual void AdInit() = 0;
    // A rewarded video: `reward` runs when the reward was earned; `onNoRewardAdClosed` when the player confirms
    // the notice after closing the video early.
    virtual void ShowRewardedAd(std::function<void()> onNoRewardAdClosed, std::function<void()> reward) = 0;

    // Analytics and remote configuration.
    virtual void FirebaseInit() = 0;
    virtual bool GetBoolGameVideoLink() const = 0;
    virtual void EventGameLinkOut() = 0;

    // The device bridge.
    virtual bool IsNetConnect() const = 0;
    virtual void RegisterNetworkChange(std::function<void(bool)> callback) = 0;
    virtual bool IsEditorPlatform() const = 0;
    virtual void StartStoreByIdentifier(const std::string& linkAndroid, const std::string& linkIOS) = 0;

    // Local notifications registered when the app goes to the background.
    virtual void RegisterHeartAlarm() = 0;
    virtual void RegisterDailyAlarm() = 0;
    virtual void RegisterTodayDailyGameAlarm() = 0;
    virtual void RegisterSpinAlarm() = 0;
    virtual void RegisterComebackAlarm() = 0;

    // The installed services, or null. Not owned: the installer keeps them alive while installed.
    static IPlatformServices* Installed() { return installed_; }
    static void Install(IPlatformServices* services) { installed_ = services; }
    // Nothing installed; for tests.
    static void Reset() { installed_ = nullptr; }

private:
    inline static IPlatformServices* installed_ = nullptr;
};
