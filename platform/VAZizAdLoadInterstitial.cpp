/*
 * Runs full-screen ads through one ad object, which a background preload and a show attempt share.
 * The object is bound to the handlers as it is created, and the loading window's poll shows it if
 * it was not ready when asked for. Each bound handler queues its work through OnMain, so the
 * loader's state changes on the main thread and a report from a replaced object is dropped.
 * Endings reported by the ad call Close before the base handler, so the loader is already free
 * when the caller's slots run.
 */
#include "platform/VAZizAdLoadInterstitial.h"

#include <utility>

#include "foundation/AppConfig.h"
#include "platform/GoogleMobAdType.h"
#include "platform/VAZizAdControl.h"

namespace GoogleMobAds {

VAZizAdLoadInterstitial::VAZizAdLoadInterstitial() : VAZizAdLoadBase(true) {}

VAZizAdLoadInterstitial::~VAZizAdLoadInterstitial() {
    UnRegisterEvent();
}

void VAZizAdLoadInterstitial::Init() {
    if (_isInit)
        return;
    VAZizAdLoadBase::Init("插页式广告", "Interstitial");
}

void VAZizAdLoadInterstitial::ShowMobAd(std::function<void()> adCloseEvent) {
    Init();
    if (!AcceptShowRequest(&VAZizAdControl::RemoveAdInst, adCloseEvent, "LoadBase：" + _adNameCh + "正在加载中"))
        return;
    BeginShowAttempt();

    // The action must be stored before Show, because the ad's closing report is what runs it. No
    // loading window is opened on this path.
    if (_interstitialAd != nullptr && _interstitialAd->IsLoaded()) {
        RegisterClosedEvent(std::move(adCloseEvent));
        _interstitialAd->Show();
        return;
    }
    // The action has not been registered here, so the offline ending cannot run it. Close also
    // destroys a held ad that was still loading.
    if (!IsNetConnect()) {
        HandleOnAdFailedToLoadInternet(nullptr, nullptr);
        Close();
        return;
    }
    RegisterClosedEvent(std::move(adCloseEvent));
    // False means the attempt has already ended as a timeout, so no load may be started for it.
    if (!OpenLoadingWindow("VAZizAdLoadInterstitial.AdLoadTimeOutTips", [this] { return EveryFrameCheckIsLoaded(); }))
        return;
    // The held ad is still loading, usually from a preload. The attempt waits for that load
    // instead of starting a second one: the poll shows the ad, and its bound failure report ends
    // this attempt.
    if (_interstitialAd != nullptr) {
        AppConfig::LogTog("LoadBase 优化点：不再粗暴的删除 InterstitialAd");
        return;
    }
    CreateAndLoad();
}

void VAZizAdLoadInterstitial::RequestLoadAdBackground() {
    Init();
    if (!MayPreload(&VAZizAdControl::RemoveAdInst))
        return;
    if (_isLoading) {
        AppConfig::LogTog("LoadBase：" + _adNameCh + "展示中，不预加载");
        return;
    }
    // The held ad is replaced even when it is loaded and unused, so a second preload costs a fresh
    // load.
    DestroyAd();
    CreateAndLoad();
}

void VAZizAdLoadInterstitial::Close() {
    DestroyAd();
    ReleaseShowAttempt();
    CloseLoadingWindow();
}

void VAZizAdLoadInterstitial::DestroyAd() {
    if (_interstitialAd != nullptr) {
        // Unbinding comes before Destroy so that destruction cannot call back into the handlers.
        // After the reset, IsHeld rejects reports of this ad that are still queued.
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
    // Only this poll raises _isLoaded. After a finished preload it is still false, which is why
    // ShowMobAd asks the ad object itself.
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
        // The order matters. Close clears the busy flag, without which the preload would be
        // refused, and the action comes last. If the action calls ShowMobAd at once, that attempt
        // finds the new ad object still loading and waits for it.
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
    return IsHeldAd(sender, _interstitialAd);
}

void VAZizAdLoadInterstitial::CreateAndLoad() {
    VAZizAdControl* control = VAZizAdControl::Instance();
    _interstitialAd = engine::InterstitialAd::Create(control->GetAdUnitId(GoogleMobAdType::Interstitial));
    _isLoaded = false;
    // Binding precedes LoadAd so that even an immediate report reaches the handlers.
    RegisterEvent();
    _interstitialAd->LoadAd(control->CreateAdRequest(GoogleMobAdType::Interstitial));
}

} // namespace GoogleMobAds
