#pragma once
// The common base of the five advertisement loaders: the callback slots through which a caller hears how its
// ad ended, the loading flag that keeps one show attempt per loader at a time, the kind's two display names,
// and the handling every loader shares for a failed load, a timeout, a failed show, a missing network, a closed
// ad, an ad closed without a reward, and a loaded, opened or paid ad. It also holds the steps the loaders share:
// the hand-off of a report to the main thread, and for the show loaders the checks of a show request, the start
// and release of an attempt, and the loading window.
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
#include <memory>
#include <optional>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/services/AdNetwork.h"

namespace GoogleMobAds {
class VAZizAdControl;
}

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

protected:
    explicit VAZizAdLoadBase(bool slotsPerAttempt);

    // A show attempt starts: the staged slots become the live ones (an attempt's slots are only its own).
    void AdoptStagedSlots();
    // A show request returned without an attempt: what its caller staged is dropped.
    void DiscardStagedSlots();

    // Runs `work` on the main thread during the next frame, unless this loader is gone by then.
    void PostToMain(std::function<void()> work) const;
    // Whether `sender` is the ad object this loader holds now; a report of another one is logged and dropped.
    virtual bool IsHeld(const engine::AdSender& sender) const = 0;
    // Runs `step` on the main thread with a copy of the report, unless the reporting ad is no longer held then.
    template <class Args>
    void OnMain(const engine::AdSender& sender, const Args* args,
                std::function<void(const engine::AdSender&, const Args*)> step) {
        std::optional<Args> report;
        if (args != nullptr)
            report = *args;
        PostToMain([this, sender, report = std::move(report), step = std::move(step)] {
            if (IsHeld(sender))
                step(sender, report ? &*report : nullptr);
        });
    }
    // IsHeld of a show loader: `sender` is `ad`, which is set.
    template <class Ad> bool IsHeldAd(const engine::AdSender& sender, const std::shared_ptr<Ad>& ad) const {
        if (ad != nullptr && sender == ad)
            return true;
        LogDroppedReport();
        return false;
    }
    void LogDroppedReport() const;

    // The checks of a show request before an attempt, in order: a build without advertisements never starts the
    // wrapper, so `action` runs at once; before the wrapper has started, the toast "Wait for the Game Data to
    // Load" and `action` dropped; advertisements or this kind (`kindRemoved` of the manager) switched off, so
    // `action` runs at once; an attempt under way, `busyLine` logged and the request dropped. Each of these
    // discards the staged slots and returns false; true lets the attempt start, with `action` left to the caller.
    bool AcceptShowRequest(bool (GoogleMobAds::VAZizAdControl::*kindRemoved)() const,
                           const std::function<void()>& action, const std::string& busyLine);
    // The checks of a preload: the wrapper started, advertisements and this kind on, the device online.
    bool MayPreload(bool (GoogleMobAds::VAZizAdControl::*kindRemoved)() const) const;
    // A show attempt starts: the loader busy, the app-open gate shut, the staged slots live.
    void BeginShowAttempt();
    // A show attempt's loader state released: the loader free and the app-open gate reopened 0.2 s later.
    void ReleaseShowAttempt();
    // Opens the loading window ("Loading") for this attempt; its time-out runs AdLoadTimeOutTips under the
    // delegate name `timeOutName`, and `poll`, when set, is asked each frame while this loader lives. When another
    // show holds the window, the attempt ends at once as a timeout and false is returned.
    bool OpenLoadingWindow(const std::string& timeOutName, std::function<bool()> poll);
    // Closes the loading window when it is this attempt's.
    void CloseLoadingWindow();
    // Runs `work` after `seconds` of scaled game time, unless this loader is gone by then.
    void Delay(float seconds, std::function<void()> work);
    const engine::LifeToken& Token() const { return token_; }

    bool _isLoading = false;
    bool _isInit = false;
    std::string _adNameCh = "默认名字";
    std::string _adNameEn = "DefaultName";
    int _curtLoadFailuresTimes = 0;
    int loadingShow_ = 0; // the loading window's show serial of this loader's attempt; 0 for none

private:
    bool slotsPerAttempt_;
    AdSlots staged_;
    int delaySerial_ = 0;
    engine::LifeToken token_;
};
