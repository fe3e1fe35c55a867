/*
 * Loads and shows one rewarded video at a time and turns the ad service's reports into an outcome
 * for the show request. ShowMobAd shows a held video that is loaded, or waits for one behind the
 * loading window, whose poll then calls Show. A video gets its handlers in CreateAndLoad and loses
 * them in DestroyAd; the handlers go through OnMain before they touch any state. The reward report
 * sets _isRewardsReceived and grants at once, while the close report leads to FinishClose, which
 * reads that flag, frees the loader and starts the next preload.
 */
#include "platform/VAZizAdLoadRewarded.h"

#include <utility>

#include "foundation/AppConfig.h"
#include "platform/GoogleMobAdType.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdControl.h"

namespace GoogleMobAds {

namespace {
// The close is handled this long after its report, so that a reward reported just after the close still counts.
constexpr float kCloseDelay = 0.2f;

// The reward report and the close handling both ask this and must agree: in the editor only the
// close grants, on a device only the reward report does.
bool IsEditor() {
    return PlatformControl::CurrentPlatformType() == PlatformType::EDITOR;
}
} // namespace

VAZizAdLoadRewarded::VAZizAdLoadRewarded() : VAZizAdLoadBase(true) {}

VAZizAdLoadRewarded::~VAZizAdLoadRewarded() {
    UnRegisterEvent();
}

void VAZizAdLoadRewarded::Init() {
    if (_isInit)
        return;
    VAZizAdLoadBase::Init("奖励式广告", "Rewarded");
}

void VAZizAdLoadRewarded::ShowMobAd(std::function<void()> adCloseEvent) {
    Init();
    if (!AcceptShowRequest(&VAZizAdControl::RemoveAdReward, adCloseEvent, _adNameCh + "正在加载中"))
        return;
    // Cleared here and again when the video opens, so a reward from an earlier video cannot count
    // for this attempt.
    _isRewardsReceived = false;
    BeginShowAttempt();

    if (_rewardedAd != nullptr && _rewardedAd->IsLoaded()) {
        // The action is registered before Show, so it is in place when the video's reports come
        // in.
        RegisterClosedEvent(std::move(adCloseEvent));
        _rewardedAd->Show();
        return;
    }
    if (!IsNetConnect()) {
        // No ad object reported this failure, so there is no sender or error to pass. Close then
        // ends the attempt that BeginShowAttempt started.
        HandleOnAdFailedToLoadInternet(nullptr, nullptr);
        Close();
        return;
    }
    RegisterClosedEvent(std::move(adCloseEvent));
    if (!OpenLoadingWindow("VAZizAdLoadRewarded.AdLoadTimeOutTips", [this] { return EveryFrameCheckIsLoaded(); }))
        return;
    // Without a preload still loading, this attempt loads its own video.
    if (_rewardedAd == nullptr)
        CreateAndLoad();
}

void VAZizAdLoadRewarded::RequestLoadAdBackground() {
    Init();
    if (!MayPreload(&VAZizAdControl::RemoveAdReward))
        return;
    if (_isLoading) {
        AppConfig::LogTog("LoadBase：" + _adNameCh + "展示中，不预加载");
        return;
    }
    // A preload already held is replaced, even a loaded one. That is why the check above has to
    // come first: during an attempt this would destroy the video being waited for or shown.
    DestroyAd();
    CreateAndLoad();
}

void VAZizAdLoadRewarded::Close() {
    DestroyAd();
    ReleaseShowAttempt();
    CloseLoadingWindow();
}

void VAZizAdLoadRewarded::DestroyAd() {
    if (_rewardedAd != nullptr) {
        // Must come before the reset, because UnRegisterEvent works on the held pointer and does
        // nothing once it is null. Unbinding before Destroy also keeps the handlers out of the
        // teardown.
        UnRegisterEvent();
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    _isLoaded = false;
}

// The handlers capture this, so they must be unbound before the loader goes away; DestroyAd and
// the destructor do that. A new report needs a line both here and in UnRegisterEvent.
void VAZizAdLoadRewarded::RegisterEvent() {
    if (_rewardedAd == nullptr)
        return;
    engine::RewardedAd& ad = *_rewardedAd;
    ad.OnAdLoaded.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdLoaded(s, &a); });
    ad.OnAdFailedToLoad.Bind(
        [this](const engine::AdSender& s, const engine::AdErrorArgs& a) { HandleOnAdFailedToLoadNormal(s, &a); });
    ad.OnAdOpening.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdOpening(s, &a); });
    ad.OnAdFailedToShow.Bind(
        [this](const engine::AdSender& s, const engine::AdErrorArgs& a) { HandleOnAdFailedToShow(s, &a); });
    ad.OnAdClosed.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdClosed(s, &a); });
    ad.OnUserEarnedReward.Bind(
        [this](const engine::AdSender& s, const engine::Reward& a) { HandleOnUserEarnedReward(s, &a); });
    ad.OnAdPaid.Bind([this](const engine::AdSender& s, const engine::AdValueArgs& a) { HandleOnPaidEvent(s, &a); });
}

void VAZizAdLoadRewarded::UnRegisterEvent() {
    if (_rewardedAd == nullptr)
        return;
    engine::RewardedAd& ad = *_rewardedAd;
    ad.OnAdLoaded.Unbind();
    ad.OnAdFailedToLoad.Unbind();
    ad.OnAdOpening.Unbind();
    ad.OnAdFailedToShow.Unbind();
    ad.OnAdClosed.Unbind();
    ad.OnUserEarnedReward.Unbind();
    ad.OnAdPaid.Unbind();
}

// Returns true only when it has called Show; a missing video counts as not loaded.
bool VAZizAdLoadRewarded::EveryFrameCheckIsLoaded() {
    if (_rewardedAd == nullptr)
        return false;
    _isLoaded = _rewardedAd->IsLoaded();
    if (!_isLoaded)
        return false;
    _rewardedAd->Show();
    return true;
}

void VAZizAdLoadRewarded::AdLoadTimeOutTips() {
    // The video is unbound and destroyed before the tip appears, so a load that completes late can
    // no longer start a show.
    Close();
    VAZizAdLoadBase::AdLoadTimeOutTips();
}

void VAZizAdLoadRewarded::HandleOnAdFailedToLoadNormal(const engine::AdSender& sender,
                                                       const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        // Failed background preloads arrive here as well as failed show attempts, since both are
        // bound in CreateAndLoad.
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(s, a);
    });
}

void VAZizAdLoadRewarded::HandleOnAdFailedToShow(const engine::AdSender& sender, const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToShow(s, a);
    });
}

void VAZizAdLoadRewarded::HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs*) {
        // The sender is captured by value because the reference is only good during this call,
        // while FinishClose runs later.
        Delay(kCloseDelay, [this, s] { FinishClose(s); });
    });
}

void VAZizAdLoadRewarded::HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdLoaded(s, a);
    });
}

void VAZizAdLoadRewarded::HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        _isRewardsReceived = false;
        VAZizAdLoadBase::HandleOnAdOpening(s, a);
    });
}

void VAZizAdLoadRewarded::HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) {
    OnMain<engine::AdValueArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdValueArgs* a) {
        VAZizAdLoadBase::HandleOnPaidEvent(s, a);
    });
}

void VAZizAdLoadRewarded::HandleOnUserEarnedReward(const engine::AdSender& sender, const engine::Reward* args) {
    OnMain<engine::Reward>(sender, args, [this](const engine::AdSender& s, const engine::Reward*) {
        // In the editor the close handling grants every reward.
        if (IsEditor())
            return;
        // Set before the delayed close handling reads it. With the close reported at 0 s and the
        // reward at 0.1 s, FinishClose at 0.2 s finds true and skips the no-reward box.
        _isRewardsReceived = true;
        VAZizAdLoadBase::HandleOnAdClosed(s, nullptr);
        AppConfig::LogNor("LoadBase：视频广告：安卓或者IOS广告全部看完给奖励!");
    });
}

bool VAZizAdLoadRewarded::IsHeld(const engine::AdSender& sender) const {
    return IsHeldAd(sender, _rewardedAd);
}

void VAZizAdLoadRewarded::CreateAndLoad() {
    VAZizAdControl* control = VAZizAdControl::Instance();
    _rewardedAd = engine::RewardedAd::Create(control->GetAdUnitId(GoogleMobAdType::Rewarded));
    _isLoaded = false;
    // Bound after the pointer is set, as RegisterEvent returns early on null, and before LoadAd,
    // so that no load report is missed.
    RegisterEvent();
    _rewardedAd->LoadAd(control->CreateAdRequest(GoogleMobAdType::Rewarded));
}

void VAZizAdLoadRewarded::FinishClose(const engine::AdSender& sender) {
    // The attempt may have ended otherwise meanwhile (a failed show after the close).
    if (!IsHeld(sender))
        return;
    const bool editor = IsEditor();
    // Taken before any action runs: an action may start the next attempt, which clears the flag.
    const bool earned = editor || _isRewardsReceived;
    // Close must precede the preload: RequestLoadAdBackground refuses to work while the attempt
    // still holds the loader.
    Close();
    RequestLoadAdBackground();
    if (editor) {
        _isRewardsReceived = true;
        VAZizAdLoadBase::HandleOnAdClosed(sender, nullptr);
        AppConfig::LogNor("LoadBase：视频广告：编辑器下给奖励!");
    }
    // Reached with earned false only on a device, since the editor counts every close as earned.
    if (!earned)
        HandleNoRewardAdClosed();
}

} // namespace GoogleMobAds
