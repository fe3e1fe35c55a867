#pragma once
// The common base of the five advertisement loaders: the callback slots through which a caller hears how its
// ad ended, the loading flag that keeps one show attempt per loader at a time, the kind's two display names,
// and the handling every loader shares for a failed load, a timeout, a failed show, a missing network, a closed
// ad, an ad closed without a reward, and a loaded, opened or paid ad.
//
// Slots and attempts. For the interstitial and both rewarded loaders the slots belong to one show attempt: the
// Test setters stage them, ShowMobAd adopts the staged slots when an attempt starts and discards them when it
// returns without one, so a dropped request never leaves a slot to run at some later, unrelated failure. Every
// ending takes and clears the slots before it runs them, so an action that asks the same loader again keeps the
// new slots it sets. The banner and app-open loaders keep live slots: the setters write them directly.
//
// Every handler here runs on the main thread. Work that a loader queues (a report handed to the main thread, a
// timed call) goes through PostToMain or Delay, which carry the loader's token: none of it runs once the loader
// is gone (a singleton reset in tests).
#include <functional>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/services/AdNetwork.h"

// The nine callback slots of a loader.
struct AdSlots {
    // The ad loaded (the app-open and rewarded-interstitial loaders: it came on screen); cleared after it runs.
    std::function<void()> OnAdLoadedEvent;
    // The caller's action of a show request, stored by RegisterClosedEvent.
    std::function<void()> OnAdClosedEvent;
    // The load failed, timed out or found the device offline.
    std::function<void()> OnAdFailedToLoadEvent;
    // The loaded ad failed to show.
    std::function<void()> OnAdFailedToShow;
    // The ad opened (a banner: the player tapped it); cleared after it runs.
    std::function<void()> OnAdOpeningEvent;
    // The service reported the ad's revenue; cleared after it runs.
    std::function<void()> OnAdPaidEvent;
    // Set through its setter only; nothing runs it.
    std::function<void(const engine::Reward&)> OnAdRewardEvent;
    // Set through its setter only; nothing runs it.
    std::function<void()> OnAdPurchaseClosed;
    // The player confirmed the notice after a rewarded ad closed without its reward.
    std::function<void()> OnNoRewardAdClosed;
};

class VAZizAdLoadBase : public AdSlots {
public:
    virtual ~VAZizAdLoadBase() = default;

    // Sets the counter and names at once; the loaders use their own parameterless Init instead.
    virtual void Init(const std::string& adName, const std::string& adNameEn);
    // Logs a reload; nothing calls it, the wrapper never retries a failed load.
    virtual void LoadAgain();
    virtual void AdLoadTimeOutTips();
    virtual void HandleOnAdFailedToLoadNormal(const engine::AdSender& sender, const engine::AdErrorArgs* args);
    virtual void HandleOnAdFailedToLoadInternet(const engine::AdSender& sender, const engine::AdErrorArgs* args);
    virtual void HandleOnAdFailedToShow(const engine::AdSender& sender, const engine::AdErrorArgs* args);
    virtual void HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args);
    virtual void HandleNoRewardAdClosed();
    virtual void HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args);
    virtual void HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args);
    virtual void HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args);

    // Whether the wrapper has started; when it has not and `withTips`, the toast "Wait for the Game Data to Load".
    bool IsInitAd(bool withTips) const;
    bool IsNetConnect() const;
    bool IsEnableAds() const;
    // Stores the show request's action in OnAdClosedEvent, replacing what was there.
    void RegisterClosedEvent(std::function<void()> action);
    // Clears all nine live slots.
    void CleanUpEvent();

    // Where a Test setter writes: the staged slots of a per-attempt loader, else the live ones.
    template <class F> void SetSlot(F AdSlots::*slot, F action) {
        AdSlots& target = slotsPerAttempt_ ? staged_ : static_cast<AdSlots&>(*this);
        target.*slot = std::move(action);
    }
    const AdSlots& StagedSlots() const { return staged_; }

    bool IsLoading() const { return _isLoading; }
    const std::string& AdNameCh() const { return _adNameCh; }
    const std::string& AdNameEn() const { return _adNameEn; }

protected:
    explicit VAZizAdLoadBase(bool slotsPerAttempt);

    // A show attempt starts: the staged slots become the live ones (an attempt's slots are only its own).
    void AdoptStagedSlots();
    // A show request returned without an attempt: what its caller staged is dropped.
    void DiscardStagedSlots();

    // Runs `work` on the main thread during the next frame, unless this loader is gone by then.
    void PostToMain(std::function<void()> work) const;
    // Runs `work` after `seconds` of scaled game time, unless this loader is gone by then.
    void Delay(float seconds, std::function<void()> work);
    const engine::LifeToken& Token() const { return token_; }

    bool _isLoading = false;
    bool _isInit = false;
    std::string _adNameCh = "默认名字";
    std::string _adNameEn = "DefaultName";
    int _curtLoadFailuresTimes = 0;

private:
    bool slotsPerAttempt_;
    AdSlots staged_;
    int delaySerial_ = 0;
    engine::LifeToken token_;
};
