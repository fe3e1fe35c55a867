#include "platform/VAZizAdLoadInterstitial.h"

#include <optional>
#include <utility>

#include "engine/core/Delegate.h"
#include "foundation/AppConfig.h"
#include "platform/GoogleMobAdType.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"
#include "scene_framework/pages/UIDLoading.h"

namespace GoogleMobAds {

template <class Args>
void VAZizAdLoadInterstitial::OnMain(const engine::AdSender& sender, const Args* args,
                                     std::function<void(const engine::AdSender&, const Args*)> step) {
    std::optional<Args> report;
    if (args != nullptr)
        report = *args;
    PostToMain([this, sender, report = std::move(report), step = std::move(step)] {
        if (!IsHeld(sender)) {
            AppConfig::LogNor("LoadBase：" + _adNameCh + "：已不再持有的广告对象的回报，忽略");
            return;
        }
        step(sender, report ? &*report : nullptr);
    });
}

VAZizAdLoadInterstitial::VAZizAdLoadInterstitial() : VAZizAdLoadBase(true) {}

VAZizAdLoadInterstitial::~VAZizAdLoadInterstitial() {
    UnRegisterEvent();
}

void VAZizAdLoadInterstitial::Init() {
    if (_isInit)
        return;
    _isLoading = false;
    _isInit = true;
    _curtLoadFailuresTimes = 0;
    _adNameCh = "插页式广告";
    _adNameEn = "Interstitial";
}

void VAZizAdLoadInterstitial::ShowMobAd(std::function<void()> adCloseEvent) {
    Init();
    // A build without advertisements never starts the wrapper, so the caller's flow must not wait for it.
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
    if (!VAZizAdConfig::IsEnableAds() || control->RemoveAdInst()) {
        DiscardStagedSlots();
        if (adCloseEvent)
            adCloseEvent();
        return;
    }
    if (_isLoading) {
        AppConfig::LogNor("LoadBase：" + _adNameCh + "正在加载中");
        DiscardStagedSlots();
        return;
    }
    _isLoading = true;
    control->IsCanShowAppOpenAd(false);
    AdoptStagedSlots();

    if (_interstitialAd != nullptr && _interstitialAd->IsLoaded()) {
        RegisterClosedEvent(std::move(adCloseEvent));
        _interstitialAd->Show();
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
    if (_interstitialAd != nullptr) {
        AppConfig::LogTog("LoadBase 优化点：不再粗暴的删除 InterstitialAd");
        return;
    }
    CreateAndLoad();
}

void VAZizAdLoadInterstitial::RequestLoadAdBackground() {
    Init();
    if (!IsInitAd(false) || !VAZizAdConfig::IsEnableAds() || VAZizAdControl::Instance()->RemoveAdInst() ||
        !IsNetConnect())
        return;
    if (_isLoading) {
        AppConfig::LogTog("LoadBase：" + _adNameCh + "展示中，不预加载");
        return;
    }
    DestroyAd();
    CreateAndLoad();
}

void VAZizAdLoadInterstitial::Close() {
    DestroyAd();
    _curtLoadFailuresTimes = 0;
    _isLoading = false;
    VAZizAdControl::Instance()->DelayCanShowAppOpenAd();
    UIDLoading::CloseShow(loadingShow_);
    loadingShow_ = 0;
}

void VAZizAdLoadInterstitial::DestroyAd() {
    if (_interstitialAd != nullptr) {
        UnRegisterEvent();
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    _isLoaded = false;
}

void VAZizAdLoadInterstitial::RegisterEvent() {
    if (_interstitialAd == nullptr)
        return;
    engine::InterstitialAd& ad = *_interstitialAd;
    ad.OnAdLoaded.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdLoaded(s, &a); });
    ad.OnAdFailedToLoad.Bind(
        [this](const engine::AdSender& s, const engine::AdErrorArgs& a) { HandleOnAdFailedToLoadNormal(s, &a); });
    ad.OnAdFailedToShow.Bind(
        [this](const engine::AdSender& s, const engine::AdErrorArgs& a) { HandleOnAdFailedToShow(s, &a); });
    ad.OnAdOpening.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdOpening(s, &a); });
    ad.OnAdClosed.Bind([this](const engine::AdSender& s, const engine::NoArgs& a) { HandleOnAdClosed(s, &a); });
    ad.OnAdPaid.Bind([this](const engine::AdSender& s, const engine::AdValueArgs& a) { HandleOnPaidEvent(s, &a); });
}

void VAZizAdLoadInterstitial::UnRegisterEvent() {
    if (_interstitialAd == nullptr)
        return;
    engine::InterstitialAd& ad = *_interstitialAd;
    ad.OnAdLoaded.Unbind();
    ad.OnAdFailedToLoad.Unbind();
    ad.OnAdFailedToShow.Unbind();
    ad.OnAdOpening.Unbind();
    ad.OnAdClosed.Unbind();
    ad.OnAdPaid.Unbind();
}

bool VAZizAdLoadInterstitial::EveryFrameCheckIsLoaded() {
    if (_interstitialAd == nullptr)
        return false;
    _isLoaded = _interstitialAd->IsLoaded();
    if (!_isLoaded)
        return false;
    _interstitialAd->Show();
    return true;
}

void VAZizAdLoadInterstitial::AdLoadTimeOutTips() {
    Close();
    VAZizAdLoadBase::AdLoadTimeOutTips();
}

void VAZizAdLoadInterstitial::HandleOnAdFailedToLoadNormal(const engine::AdSender& sender,
                                                           const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(s, a);
    });
}

void VAZizAdLoadInterstitial::HandleOnAdFailedToShow(const engine::AdSender& sender, const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        Close();
        VAZizAdLoadBase::HandleOnAdFailedToShow(s, a);
    });
}

void VAZizAdLoadInterstitial::HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        Close();
        RequestLoadAdBackground();
        VAZizAdLoadBase::HandleOnAdClosed(s, a);
    });
}

void VAZizAdLoadInterstitial::HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdLoaded(s, a);
    });
}

void VAZizAdLoadInterstitial::HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdOpening(s, a);
    });
}

void VAZizAdLoadInterstitial::HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) {
    OnMain<engine::AdValueArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdValueArgs* a) {
        VAZizAdLoadBase::HandleOnPaidEvent(s, a);
    });
}

bool VAZizAdLoadInterstitial::IsHeld(const engine::AdSender& sender) const {
    return _interstitialAd != nullptr && sender == _interstitialAd;
}

void VAZizAdLoadInterstitial::CreateAndLoad() {
    VAZizAdControl* control = VAZizAdControl::Instance();
    _interstitialAd = engine::InterstitialAd::Create(control->GetAdUnitId(GoogleMobAdType::Interstitial));
    _isLoaded = false;
    RegisterEvent();
    _interstitialAd->LoadAd(control->CreateAdRequest(GoogleMobAdType::Interstitial));
}

bool VAZizAdLoadInterstitial::OpenLoadingWindow() {
    // The window's callbacks die with this loader.
    const auto timeOut = engine::Delegate<>::Bind(this, Token(), "VAZizAdLoadInterstitial.AdLoadTimeOutTips",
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

} // namespace GoogleMobAds
