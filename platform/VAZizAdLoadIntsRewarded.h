#pragma once
// The rewarded-interstitial loader, one per process (SingletonBase<VAZizAdLoadIntsRewarded>::Instance); the debug
// panel and the ad test page use it. The caller's action is the reward.
//
// ShowMobAd (action) returns at once, with the same outcomes as the rewarded-video loader: CLOSE build, not
// started, switched off, busy, or an attempt that ends with the reward earned, closed without it (the box
// "WATCH FULL VIDEO TO GET REWARDS!"), offline, a failed or late (10 s) load, or a failed show. A preloaded ad
// shows at once; otherwise one load is made behind the loading window ("Loading", 10 s) and shown when it
// completes. The dismissal is handled at once: the loader frees itself and preloads the next ad. In the editor
// every dismissed ad counts as earned; on a phone only the earned-reward callback grants it.
//
// An ad whose load completes after its attempt ended is kept, unbound, as the preloaded ad for the next request;
// it is not shown unasked. Every report, load completion and reward callback is handed to the main thread first;
// one from an ad object this loader no longer holds is dropped there.
#include <functional>
#include <memory>

#include "engine/services/AdNetwork.h"
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

namespace GoogleMobAds {

class VAZizAdLoadIntsRewarded : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadIntsRewarded> {
public:
    VAZizAdLoadIntsRewarded();
    // Unbinds the held ad: no report reaches a loader that is gone.
    ~VAZizAdLoadIntsRewarded() override;

    using VAZizAdLoadBase::Init;
    // Sets the display names once; every public operation calls it first.
    void Init();

    void ShowMobAd(std::function<void()> adCloseEvent);
    // Preloads an ad, when the wrapper has started, advertisements and rewarded interstitials are on and the
    // device is online. A failed preload is silent.
    void RequestLoadAdBackground();
    // Ends a show attempt: the ad destroyed, the loader free, and the loading window closed when it is this
    // attempt's.
    void Close();
    // The loader free again and the app-open gate reopened 0.2 s later.
    void ReleaseLoadingStatus();
    void DestroyAd();
    void RegisterEvent();
    void UnRegisterEvent();
    // Shows the held ad with the earned-reward callback.
    void ShowRewardedInterstitialAd();

    // The load completions, on the main thread: the attempt's own load, and a preload (or an attempt's load that
    // completed after the attempt ended).
    void AdLoadCallbackShow(const std::shared_ptr<engine::RewardedInterstitialAd>& ad,
                            const engine::AdErrorArgs* error);
    void AdLoadCallbackPreloading(const std::shared_ptr<engine::RewardedInterstitialAd>& ad,
                                  const engine::AdErrorArgs* error);

    // The handlers bound to the held ad's reports, callable from any thread.
    void HandleOnAdDidPresentFullScreenContent(const engine::AdSender& sender, const engine::NoArgs* args);
    void HandleOnAdDidDismissFullScreenContent(const engine::AdSender& sender, const engine::NoArgs* args);
    void HandleOnAdFailedToPresentFullScreenContent(const engine::AdSender& sender, const engine::AdErrorArgs* args);
    void HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) override;
    void AdLoadTimeOutTips() override;

    const std::shared_ptr<engine::RewardedInterstitialAd>& RewardedInterstitialAd() const {
        return _rewardedInterstitialAd;
    }
    bool IsRewardsReceived() const { return _isRewardsReceived; }

private:
    bool IsHeld(const engine::AdSender& sender) const override;
    // Loads one ad; the completion reaches the main thread as the attempt's own load when `forAttempt`.
    void Load(bool forAttempt);
    // The earned-reward callback of a shown ad, on the main thread.
    void OnUserEarnedReward(const engine::AdSender& ad);

    bool _isRewardsReceived = false;
    std::shared_ptr<engine::RewardedInterstitialAd> _rewardedInterstitialAd;
    int attempt_ = 0; // counts the show attempts; a load completion knows the attempt it was made for
};

} // namespace GoogleMobAds
