/*
 * Shows interstitials that grant a reward, using ad objects that arrive only when their load
 * completes, so a held ad is ready to show. Load completions and reward callbacks check the
 * loader's life token and then move to the main thread, where the busy flag and attempt number
 * decide whether an ad is shown, kept or destroyed. The reward and the dismissal are separate
 * reports joined by _isRewardsReceived: on a phone the first runs the caller's action, and the
 * second frees the loader, preloads again and handles a missing reward.
 */
#include "platform/VAZizAdLoadIntsRewarded.h"

#include <optional>
#include <utility>

#include "foundation/AppConfig.h"
#include "platform/GoogleMobAdType.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdControl.h"

namespace GoogleMobAds {

namespace {

// Whether the loader whose token gave `life` still exists.
bool IsAlive(const std::weak_ptr<engine::ObjectSlot>& life) {
    // An expired slot and a slot marked as not alive both mean that the loader is gone.
    const auto slot = life.lock();
    return slot != nullptr && slot->alive;
}
} // namespace

VAZizAdLoadIntsRewarded::VAZizAdLoadIntsRewarded() : VAZizAdLoadBase(true) {}

VAZizAdLoadIntsRewarded::~VAZizAdLoadIntsRewarded() {
    UnRegisterEvent();
}

void VAZizAdLoadIntsRewarded::Init() {
    if (_isInit)
        return;
    VAZizAdLoadBase::Init("插页式奖励广告", "InterstitialRewarded");
}

void VAZizAdLoadIntsRewarded::ShowMobAd(std::function<void()> adCloseEvent) {
    Init();
    if (!AcceptShowRequest(&VAZizAdControl::RemoveAdRewardInst, adCloseEvent, "LoadBase：" + _adNameCh + "正在加载中"))
        return;
    _isRewardsReceived = false;
    // Counted only once the request is accepted, so a refused request leaves the number of the
    // attempt under way, and thus its pending load, valid.
    ++attempt_;
    BeginShowAttempt();

    // A preloaded ad is kept unbound, so its handlers are bound here, before it is shown.
    if (_rewardedInterstitialAd != nullptr) {
        RegisterClosedEvent(std::move(adCloseEvent));
        RegisterEvent();
        ShowRewardedInterstitialAd();
        return;
    }
    if (!IsNetConnect()) {
        HandleOnAdFailedToLoadInternet(nullptr, nullptr);
        Close();
        return;
    }
    DestroyAd();
    RegisterClosedEvent(std::move(adCloseEvent));
    // The load's completion shows the ad: the window has nothing to poll.
    if (!OpenLoadingWindow("VAZizAdLoadIntsRewarded.AdLoadTimeOutTips", {}))
        return;
    Load(true);
}

// The busy flag is not checked here, because AdLoadCallbackPreloading decides what to do with the
// ad when it arrives. Until then a held ad stays in place.
void VAZizAdLoadIntsRewarded::RequestLoadAdBackground() {
    Init();
    if (!MayPreload(&VAZizAdControl::RemoveAdRewardInst))
        return;
    Load(false);
}

// A load in progress is not cancelled and attempt_ stays as it is. The cleared busy flag is what
// keeps a late completion from being shown.
void VAZizAdLoadIntsRewarded::Close() {
    DestroyAd();
    ReleaseLoadingStatus();
    CloseLoadingWindow();
}

void VAZizAdLoadIntsRewarded::ReleaseLoadingStatus() {
    ReleaseShowAttempt();
}

void VAZizAdLoadIntsRewarded::DestroyAd() {
    if (_rewardedInterstitialAd == nullptr)
        return;
    UnRegisterEvent();
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd.reset();
}

void VAZizAdLoadIntsRewarded::RegisterEvent() {
    if (_rewardedInterstitialAd == nullptr)
        return;
    engine::RewardedInterstitialAd& ad = *_rewardedInterstitialAd;
    ad.OnAdPaid.Bind([this](const engine::AdSender& s, const engine::AdValueArgs& a) { HandleOnPaidEvent(s, &a); });
    ad.OnAdDidPresentFullScreenContent.Bind(
        [this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdDidPresentFullScreenContent(s, &a); });
    ad.OnAdDidDismissFullScreenContent.Bind(
        [this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdDidDismissFullScreenContent(s, &a); });
    ad.OnAdFailedToPresentFullScreenContent.Bind([this](const engine::AdSender& s, const engine::AdErrorArgs& a) {
        HandleOnAdFailedToPresentFullScreenContent(s, &a);
    });
}

void VAZizAdLoadIntsRewarded::UnRegisterEvent() {
    if (_rewardedInterstitialAd == nullptr)
        return;
    engine::RewardedInterstitialAd& ad = *_rewardedInterstitialAd;
    ad.OnAdPaid.Unbind();
    ad.OnAdDidPresentFullScreenContent.Unbind();
    ad.OnAdDidDismissFullScreenContent.Unbind();
    ad.OnAdFailedToPresentFullScreenContent.Unbind();
}

void VAZizAdLoadIntsRewarded::ShowRewardedInterstitialAd() {
    if (_rewardedInterstitialAd == nullptr) {
        AppConfig::LogNor("LoadBase：" + _adNameCh + "尚未准备");
        return;
    }
    // The callback may come from any thread and after this loader is gone; the ad it names is held weakly, as
    // the ad keeps the callback.
    const std::weak_ptr<engine::ObjectSlot> life = Token().Slot();
    const std::weak_ptr<engine::AdObject> shown = _rewardedInterstitialAd;
    // The loader is touched only after the life check. If the ad is gone by the time the posted
    // work runs, lock gives null, which IsHeld rejects, so no reward is granted.
    _rewardedInterstitialAd->Show([this, life, shown](const engine::Reward&) {
        if (!IsAlive(life))
            return;
        PostToMain([this, shown] { OnUserEarnedReward(shown.lock()); });
    });
}

void VAZizAdLoadIntsRewarded::AdLoadCallbackShow(const std::shared_ptr<engine::RewardedInterstitialAd>& ad,
                                                 const engine::AdErrorArgs* error) {
    if (ad == nullptr) {
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(nullptr, error);
        return;
    }
    DestroyAd();
    _rewardedInterstitialAd = ad;
    RegisterEvent();
    ShowRewardedInterstitialAd();
    // Only the window is closed. Calling Close here would destroy the ad that was just shown; the
    // loader stays busy until the ad is dismissed or fails to show.
    CloseLoadingWindow();
}

void VAZizAdLoadIntsRewarded::AdLoadCallbackPreloading(const std::shared_ptr<engine::RewardedInterstitialAd>& ad,
                                                       const engine::AdErrorArgs* error) {
    // An attempt under way has its ad, or its own load: what is held is the attempt's.
    if (ad == nullptr) {
        if (!_isLoading)
            DestroyAd();
        // The details are optional at three levels, so each is tested before the message is read.
        // The failure is only logged and runs no slot.
        AppConfig::LogTog("LoadBase：" + _adNameCh + "预加载失败：" +
                          (error != nullptr && error->error != nullptr && error->error->message
                               ? *error->error->message
                               : std::string("no message")));
        return;
    }
    if (_isLoading) {
        // Nothing else takes this ad over, so it is destroyed here instead of replacing the
        // attempt's ad.
        ad->Destroy();
        AppConfig::LogNor("LoadBase：" + _adNameCh + "：展示中，丢弃预加载的广告");
        return;
    }
    DestroyAd();
    _rewardedInterstitialAd = ad;
}

void VAZizAdLoadIntsRewarded::HandleOnAdDidPresentFullScreenContent(const engine::AdSender& sender,
                                                                    const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        _isRewardsReceived = false;
        VAZizAdLoadBase::HandleOnAdLoaded(s, a);
    });
}

void VAZizAdLoadIntsRewarded::HandleOnAdDidDismissFullScreenContent(const engine::AdSender& sender,
                                                                    const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs*) {
        const bool editor = PlatformControl::CurrentPlatformType() == PlatformType::EDITOR;
        // Taken before any action runs: an action may start the next attempt, which clears the flag.
        const bool earned = editor || _isRewardsReceived;
        // Close must come first to free the loader, and it also makes any reward report still
        // queued for this ad fail IsHeld. On a phone, an earned reward has already run the action,
        // so nothing more runs here; an unearned one leads to HandleNoRewardAdClosed. In the
        // editor the action runs below and the notice is skipped.
        Close();
        RequestLoadAdBackground();
        if (editor) {
            // Set before the action so that it can read the reward as received.
            _isRewardsReceived = true;
            VAZizAdLoadBase::HandleOnAdClosed(s, nullptr);
            AppConfig::LogNor("LoadBase：插页式视频广告：编辑器下给奖励!");
        }
        if (!earned)
            HandleNoRewardAdClosed();
    });
}

void VAZizAdLoadIntsRewarded::HandleOnAdFailedToPresentFullScreenContent(const engine::AdSender& sender,
                                                                         const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToShow(s, a);
    });
}

void VAZizAdLoadIntsRewarded::HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) {
    OnMain<engine::AdValueArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdValueArgs* a) {
        VAZizAdLoadBase::HandleOnPaidEvent(s, a);
    });
}

void VAZizAdLoadIntsRewarded::AdLoadTimeOutTips() {
    // The pending load goes on after the timeout. If it completes while the loader is idle, its ad
    // becomes the preloaded one.
    Close();
    VAZizAdLoadBase::AdLoadTimeOutTips();
}

bool VAZizAdLoadIntsRewarded::IsHeld(const engine::AdSender& sender) const {
    return IsHeldAd(sender, _rewardedInterstitialAd);
}

void VAZizAdLoadIntsRewarded::Load(bool forAttempt) {
    VAZizAdControl* control = VAZizAdControl::Instance();
    const int attempt = attempt_;
    // The completion may come from any thread and after this loader is gone.
    const std::weak_ptr<engine::ObjectSlot> life = Token().Slot();
    engine::RewardedInterstitialAd::Load(
        control->GetAdUnitId(GoogleMobAdType::IntsRewarded), control->CreateAdRequest(GoogleMobAdType::IntsRewarded),
        [this, life, attempt, forAttempt](std::shared_ptr<engine::RewardedInterstitialAd> ad,
                                          const engine::AdErrorArgs* error) {
            if (!IsAlive(life))
                return;
            // The error is passed as a pointer owned by the caller, so it is copied for use in a
            // later frame.
            std::optional<engine::AdErrorArgs> report;
            if (error != nullptr)
                report = *error;
            // The attempt number matters when one attempt follows another quickly. Say attempt 1
            // times out and attempt 2 starts before the first load completes: the loader is busy
            // again, but 1 differs from 2, so that ad goes to AdLoadCallbackPreloading, which
            // destroys it. Without the number it would be shown as the ad of attempt 2.
            PostToMain([this, ad = std::move(ad), report = std::move(report), attempt, forAttempt] {
                const engine::AdErrorArgs* args = report ? &*report : nullptr;
                // A load that outlived its attempt is kept for the next request, not shown unasked.
                if (forAttempt && _isLoading && attempt == attempt_)
                    AdLoadCallbackShow(ad, args);
                else
                    AdLoadCallbackPreloading(ad, args);
            });
        });
}

void VAZizAdLoadIntsRewarded::OnUserEarnedReward(const engine::AdSender& ad) {
    if (!IsHeld(ad))
        return;
    const PlatformType platform = PlatformControl::CurrentPlatformType();
    if (platform != PlatformType::ANDROID && platform != PlatformType::IOS)
        return;
    // The flag is set before the action runs and tells the later dismissal that no notice is due.
    // The loader is not released here, so an action that asks it for another ad before the
    // dismissal is handled is refused as busy.
    _isRewardsReceived = true;
    VAZizAdLoadBase::HandleOnAdClosed(ad, nullptr);
    AppConfig::LogNor("LoadBase：插页式视频广告：安卓或者IOS广告全部看完给奖励!");
}

} // namespace GoogleMobAds
