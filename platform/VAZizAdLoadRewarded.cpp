#include "platform/VAZizAdLoadRewarded.h"

#include <optional>
#include <utility>

#include "engine/core/Delegate.h"
#include "foundation/AppConfig.h"
#include "platform/GoogleMobAdType.h"
#include "platform/PlatformControl.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/pages/UIDLoading.h"

namespace GoogleMobAds {

namespace {
// The close is handled this long after its report, so that a reward reported just after the close still counts.
constexpr float kCloseDelay = 0.2f;

bool IsEditor() {
    return PlatformControl::CurrentPlatformType() == PlatformType::EDITOR;
}
} // namespace

template <class Args>
void VAZizAdLoadRewarded::OnMain(const engine::AdSender& sender, const Args* args,
                                 std::function<void(const engine::AdSender&, const Args*)> step) {
    std::optional<Args> report;
    if (args != nullptr)
        report = *args;
    PostToMain([this, sender, report = std::move(report), step = std::move(step)] {
        if (!IsHeld(sender)) {
            LogDroppedReport();
            return;
        }
        step(sender, report ? &*report : nullptr);
    });
}

VAZizAdLoadRewarded::VAZizAdLoadRewarded() : VAZizAdLoadBase(true) {}

VAZizAdLoadRewarded::~VAZizAdLoadRewarded() {
    UnRegisterEvent();
}

void VAZizAdLoadRewarded::Init() {
    if (_isInit)
        return;
    _isLoading = false;
    _isInit = true;
    _curtLoadFailuresTimes = 0;
    _adNameCh = "奖励式广告";
    _adNameEn = "Rewarded";
}

void VAZizAdLoadRewarded::ShowMobAd(std::function<void()> adCloseEvent) {
    Init();
    // A build without advertisements never starts the wrapper, so its rewards must not wait for it.
    if (VAZizAdConfig::AdsType() == ::AdsType::CLOSE) {
        DiscardStagedSlots();
        if (adCloseEvent)
            adCloseEvent();
        return;
    }
    if (!IsInitAd(true)) {
        DiscardStagedSlots();
        return;
    }
    VAZizAdControl* control = VAZizAdControl::Instance();
    if (!VAZizAdConfig::IsEnableAds() || control->RemoveAdReward()) {
        DiscardStagedSlots();
        if (adCloseEvent)
            adCloseEvent();
        return;
    }
    if (_isLoading) {
        AppConfig::LogNor(_adNameCh + "正在加载中");
        DiscardStagedSlots();
        return;
    }
    _isLoading = true;
    _isRewardsReceived = false;
    control->IsCanShowAppOpenAd(false);
    AdoptStagedSlots();

    if (_rewardedAd != nullptr && _rewardedAd->IsLoaded()) {
        RegisterClosedEvent(std::move(adCloseEvent));
        _rewardedAd->Show();
        return;
    }
    if (!IsNetConnect()) {
        HandleOnAdFailedToLoadInternet(nullptr, nullptr);
        Close();
        return;
    }
    RegisterClosedEvent(std::move(adCloseEvent));
    if (!OpenLoadingWindow())
        return;
    // Without a preload still loading, this attempt loads its own video.
    if (_rewardedAd == nullptr)
        CreateAndLoad();
}

void VAZizAdLoadRewarded::RequestLoadAdBackground() {
    Init();
    if (!IsInitAd(false) || !VAZizAdConfig::IsEnableAds() || VAZizAdControl::Instance()->RemoveAdReward() ||
        !IsNetConnect())
        return;
    if (_isLoading) {
        AppConfig::LogTog("LoadBase：" + _adNameCh + "展示中，不预加载");
        return;
    }
    DestroyAd();
    CreateAndLoad();
}

void VAZizAdLoadRewarded::Close() {
    DestroyAd();
    _isLoading = false;
    _curtLoadFailuresTimes = 0;
    VAZizAdControl::Instance()->DelayCanShowAppOpenAd();
    UIDLoading::CloseShow(loadingShow_);
    loadingShow_ = 0;
}

void VAZizAdLoadRewarded::DestroyAd() {
    if (_rewardedAd != nullptr) {
        UnRegisterEvent();
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    _isLoaded = false;
}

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
    Close();
    VAZizAdLoadBase::AdLoadTimeOutTips();
}

void VAZizAdLoadRewarded::HandleOnAdFailedToLoadNormal(const engine::AdSender& sender,
                                                       const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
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
        _isRewardsReceived = true;
        VAZizAdLoadBase::HandleOnAdClosed(s, nullptr);
        AppConfig::LogNor("LoadBase：视频广告：安卓或者IOS广告全部看完给奖励!");
    });
}

bool VAZizAdLoadRewarded::IsHeld(const engine::AdSender& sender) const {
    return _rewardedAd != nullptr && sender == _rewardedAd;
}

void VAZizAdLoadRewarded::LogDroppedReport() const {
    AppConfig::LogNor("LoadBase：" + _adNameCh + "：已不再持有的广告对象的回报，忽略");
}

void VAZizAdLoadRewarded::CreateAndLoad() {
    VAZizAdControl* control = VAZizAdControl::Instance();
    _rewardedAd = engine::RewardedAd::Create(control->GetAdUnitId(GoogleMobAdType::Rewarded));
    _isLoaded = false;
    RegisterEvent();
    _rewardedAd->LoadAd(control->CreateAdRequest(GoogleMobAdType::Rewarded));
}

bool VAZizAdLoadRewarded::OpenLoadingWindow() {
    // The window's callbacks die with this loader.
    const auto timeOut = engine::Delegate<>::Bind(this, Token(), "VAZizAdLoadRewarded.AdLoadTimeOutTips",
                                                  [this] { AdLoadTimeOutTips(); });
    UIDLoading* window = UIDLoading::Show(
        "Loading", VAZizAdConfig::LoadAdOutTime, [timeOut] { timeOut.Invoke(); },
        [this, timeOut] { return timeOut.IsAlive() && EveryFrameCheckIsLoaded(); });
    if (window == nullptr) {
        AppConfig::LogNor("LoadBase：" + _adNameCh + "：加载窗口被占用，按加载超时结束");
        AdLoadTimeOutTips();
        return false;
    }
    loadingShow_ = UIDLoading::ShowSerial();
    return true;
}

void VAZizAdLoadRewarded::FinishClose(const engine::AdSender& sender) {
    // The attempt may have ended otherwise meanwhile (a failed show after the close).
    if (!IsHeld(sender)) {
        LogDroppedReport();
        return;
    }
    const bool editor = IsEditor();
    // Taken before any action runs: an action may start the next attempt, which clears the flag.
    const bool earned = editor || _isRewardsReceived;
    Close();
    RequestLoadAdBackground();
    if (editor) {
        _isRewardsReceived = true;
        VAZizAdLoadBase::HandleOnAdClosed(sender, nullptr);
        AppConfig::LogNor("LoadBase：视频广告：编辑器下给奖励!");
    }
    if (!earned)
        HandleNoRewardAdClosed();
}

} // namespace GoogleMobAds
