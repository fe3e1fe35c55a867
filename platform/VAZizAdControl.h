#pragma once
// The advertisement manager, a persistent singleton. The director calls Init once, on the first report that the
// device is connected: it reads the stored switches that turn single ad kinds off, opens or closes advertisements
// as a whole, listens on the event bus, reads the ad-unit resource "gg_mob_ad_info", configures and starts the
// advertisement service. When the service reports that it started (handed to the main thread) the wrapper counts
// as started, MOB_AD_INIT is dispatched, the banner shows at the bottom and the app-open ad, the interstitial and
// the rewarded video preload. With the build type CLOSE it counts as started at once, with advertisements off.
//
// It answers each kind's unit id for the platform and build type, builds the ad requests, and keeps the gate that
// lets an app-open ad show when the app comes back to the foreground.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdNetwork.h"
#include "foundation/EventManager.h"
#include "foundation/EventMessageArgs.h"
#include "foundation/SingletonZenda.h"
#include "platform/GoogleMobAdType.h"
#include "platform/VAZizAdInfo.h"

namespace GoogleMobAds {

class VAZizAdControl : public SingletonZenda<VAZizAdControl> {
public:
    VAZizAdControl();

    void Init();

    std::string GetAdUnitId(GoogleMobAdType mobAdType) const;
    std::string GetPlatformAdId(const UnitId& unitIds) const;
    // A request with the one keyword `key`, or "game" without one.
    engine::AdRequest CreateAdRequest(GoogleMobAdType mobAdType, const std::string* key = nullptr) const;
    // "SIMULATOR", then the platform's test devices with a non-empty id.
    std::vector<std::string> InitTestDeviceIds() const;

    // The app-open gate: closed by each interstitial or rewarded show attempt, reopened 0.2 s after its Close. A
    // timed reopen does nothing once a show attempt has started since it was scheduled.
    void DelayCanShowAppOpenAd();
    void CanShowAppOpenAd();
    void IsCanShowAppOpenAd(bool value);
    bool CanShowAppOpenAdNow() const { return _isCanShowAppOpenAd; }

    void ShowAdInspector();
    void AdOpen();
    void AdClose();

    bool HasInit() const { return _hasInit; }
    bool IsFeedback() const { return isFeedback; }
    bool IsAdBannerLoad() const { return isAdBannerLoad; }
    bool RemoveAdBanner() const { return removeAdBanner; }
    bool RemoveAdInst() const { return removeAdInst; }
    bool RemoveAdReward() const { return removeAdReward; }
    bool RemoveAdRewardInst() const { return removeAdRewardInst; }
    bool IsRemoveAllAd() const { return removeAdBanner && removeAdInst && removeAdReward && removeAdRewardInst; }
    // The records of the ad-unit resource; null until read, and when it is missing, empty or does not parse.
    const VAZizAdInfo* AdInfo() const { return vaZizAdInfo.get(); }

    // Event-bus listeners.
    void OnMobAdBannerLoad(EventMessageArgs* args);
    void OnRemoveAdBanner(EventMessageArgs* args);
    void OnRemoveAdAll(EventMessageArgs* args);
    void OnFeedback(EventMessageArgs* args);

protected:
    // Back in the foreground: the app-open ad, when advertisements are on, the gate open and the wrapper started.
    void OnApplicationPause(bool paused) override;

private:
    void HandleInitCompleteAction(const engine::InitializationStatus& status);

    std::unique_ptr<VAZizAdInfo> vaZizAdInfo;
    bool _isCanShowAppOpenAd = true;
    bool _hasInit = false;
    bool isFeedback = false;
    bool isAdBannerLoad = false;
    bool removeAdBanner = false;
    bool removeAdInst = false;
    bool removeAdReward = false;
    bool removeAdRewardInst = false;
    bool initCalled_ = false;
    int showAttempts_ = 0; // show attempts started so far; a timed gate reopen checks it
};

} // namespace GoogleMobAds
