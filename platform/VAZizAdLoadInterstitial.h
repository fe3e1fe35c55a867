#pragma once
// The interstitial loader, one per process (SingletonBase<VAZizAdLoadInterstitial>::Instance): full-screen ads
// between screens. The caller's action runs when the interstitial closes.
//
// ShowMobAd (action) returns at once; in this order:
// - a build without advertisements (AdsType CLOSE) never starts the wrapper, so the action runs inside the call;
// - before the wrapper has started: the toast "Wait for the Game Data to Load", the action is dropped;
// - advertisements or interstitials switched off: the action runs inside the call;
// - an attempt of this loader under way: the request is dropped;
// - otherwise an attempt starts and ends in exactly one way: the ad closes (the loader frees itself, the next
//   interstitial starts loading, then the action runs), offline with no loaded ad (the network box), the load
//   failed or took more than 10 s, or the ad failed to show (a native toast). Only the close runs the action; a
//   caller whose flow must go on in every ending also sets it as both failure slots (Test setters).
// A preloaded interstitial shows at once; otherwise the loading window ("Loading", 10 s) waits for it and shows it
// on the first frame it is loaded.
//
// Every report of the service is handed to the main thread first; a report from an ad object this loader no
// longer holds is dropped there.
#include <functional>
#include <memory>

#include "engine/services/AdNetwork.h"
#include "foundation/SingletonBase.h"
#include "platform/VAZizAdLoadBase.h"

namespace GoogleMobAds {

class VAZizAdLoadInterstitial : public VAZizAdLoadBase, public SingletonBase<VAZizAdLoadInterstitial> {
public:
    VAZizAdLoadInterstitial();
    // Unbinds the held ad: no report reaches a loader that is gone.
    ~VAZizAdLoadInterstitial() override;

    using VAZizAdLoadBase::Init;
    // Sets the display names once; every public operation calls it first.
    void Init();

    void ShowMobAd(std::function<void()> adCloseEvent);
    // Preloads an interstitial, when the wrapper has started, advertisements and interstitials are on and the
    // device is online. While an attempt is under way it leaves the attempt's ad alone.
    void RequestLoadAdBackground();
    // Ends a show attempt: the ad destroyed, the loader free, the app-open gate reopened 0.2 s later, and the
    // loading window closed when it is this attempt's.
    void Close();
    void DestroyAd();
    void RegisterEvent();
    void UnRegisterEvent();
    // The loading window's poll: shows the ad once it has loaded.
    bool EveryFrameCheckIsLoaded();

    void AdLoadTimeOutTips() override;
    // The handlers bound to the held ad's reports, callable from any thread.
    void HandleOnAdFailedToLoadNormal(const engine::AdSender& sender, const engine::AdErrorArgs* args) override;
    void HandleOnAdFailedToShow(const engine::AdSender& sender, const engine::AdErrorArgs* args) override;
    void HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) override;
    void HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) override;

    const std::shared_ptr<engine::InterstitialAd>& InterstitialAd() const { return _interstitialAd; }
    bool IsLoaded() const { return _isLoaded; }

private:
    bool IsHeld(const engine::AdSender& sender) const override;
    void CreateAndLoad();

    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    bool _isLoaded = false;
};

} // namespace GoogleMobAds
