#pragma once
// The rewarded-video loader, one per process (SingletonBase<VAZizAdLoadRewarded>::Instance). Every reward path of
// the game asks it for a video; the caller's action is the reward.
//
// ShowMobAd (action) returns at once; in this order:
// - a build without advertisements (AdsType CLOSE) never starts the wrapper, so the action runs inside the call;
// - before the wrapper has started: the toast "Wait for the Game Data to Load", the action is dropped;
// - advertisements or rewarded videos switched off: the action runs inside the call;
// - an attempt of this loader under way: the request is dropped;
// - otherwise an attempt starts and ends in exactly one way: the reward earned (the action runs), the video
//   closed without it (the box "WATCH FULL VIDEO TO GET REWARDS!"), offline with no loaded video (the network
//   box), the load failed or took more than 10 s, or the video failed to show (a native toast).
// A preloaded video shows at once; otherwise the loading window ("Loading", 10 s) waits for it and shows it on
// the first frame it is loaded. The close is handled 0.2 s after its report, so a reward reported up to then
// still counts; that handling frees the loader and preloads the next video. In the editor every closed video
// counts as earned.
//
// Every report of the service is handed to the main thread first; a report from an ad object this loader no
// longer holds is dropped there.
#include <functional>
#include <memory>

#include "engine/services/AdNetwork.h"
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

namespace GoogleMobAds {

class VAZizAdLoadRewarded : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadRewarded> {
public:
    VAZizAdLoadRewarded();
    // Unbinds the held video: no report reaches a loader that is gone.
    ~VAZizAdLoadRewarded() override;

    using VAZizAdLoadBase::Init;
    // Sets the display names once; every public operation calls it first.
    void Init();

    void ShowMobAd(std::function<void()> adCloseEvent);
    // Preloads a video, when the wrapper has started, advertisements and rewarded videos are on and the device is
    // online. While an attempt is under way it leaves the attempt's video alone.
    void RequestLoadAdBackground();
    // Ends a show attempt: the video destroyed, the loader free, the app-open gate reopened 0.2 s later, and the
    // loading window closed when it is this attempt's.
    void Close();
    void DestroyAd();
    void RegisterEvent();
    void UnRegisterEvent();
    // The loading window's poll: shows the video once it has loaded.
    bool EveryFrameCheckIsLoaded();

    void AdLoadTimeOutTips() override;
    // The handlers bound to the held video's reports, callable from any thread.
    void HandleOnAdFailedToLoadNormal(const engine::AdSender& sender, const engine::AdErrorArgs* args) override;
    void HandleOnAdFailedToShow(const engine::AdSender& sender, const engine::AdErrorArgs* args) override;
    void HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) override;
    void HandleOnUserEarnedReward(const engine::AdSender& sender, const engine::Reward* args);

    const std::shared_ptr<engine::RewardedAd>& RewardedAd() const { return _rewardedAd; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsRewardsReceived() const { return _isRewardsReceived; }

private:
    bool IsHeld(const engine::AdSender& sender) const override;
    void CreateAndLoad();
    // The close handling, 0.2 s after the closed report.
    void FinishClose(const engine::AdSender& sender);

    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    bool _isLoaded = false;
    bool _isRewardsReceived = false;
};

} // namespace GoogleMobAds
