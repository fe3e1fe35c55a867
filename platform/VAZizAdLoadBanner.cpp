/*
 * Runs the banner view from request to removal. ShowMobAd filters the request, then creates a
 * view, binds its reports and starts the load; the handlers move each report to the main thread,
 * update the flags and pass on to the base class, which runs the registered callbacks. _isLoading
 * and _isAlreadyLoaded decide which calls take effect, and _closeType lets a hidden banner return
 * without a new load.
 */
#include "platform/VAZizAdLoadBanner.h"

#include <utility>

#include "engine/render/Screen.h"
#include "foundation/AppConfig.h"
#include "foundation/EventManager.h"
#include "platform/VAZizAdConfig.h"
#include "platform/VAZizAdControl.h"

namespace GoogleMobAds {

VAZizAdLoadBanner::VAZizAdLoadBanner() : VAZizAdLoadBase(false) {}

VAZizAdLoadBanner::~VAZizAdLoadBanner() {
    // No report may reach a loader that is gone. Only the handlers are unbound: the service itself may be gone
    // already when the process ends.
    if (_bannerView)
        UnRegisterEvent();
}

void VAZizAdLoadBanner::Init() {
    if (_isInit)
        return;
    VAZizAdLoadBase::Init("横幅式广告", "Banner");
}

void VAZizAdLoadBanner::ShowMobAd(engine::AdPosition adPos) {
    Init();
    if (!IsInitAd(false))
        return;
    VAZizAdControl* control = VAZizAdControl::Instance();
    // Advertisements being off counts as a result: announcing it keeps whoever waits for
    // MOB_AD_BANNER_LOAD from waiting for a banner that will not come.
    if (!VAZizAdConfig::IsEnableAds() || control->RemoveAdBanner()) {
        SendLoadedFirst();
        return;
    }
    if (_isLoading) {
        AppConfig::LogTog("LoadBase：" + _adNameCh + "正在加载中");
        return;
    }
    // A banner put away by CloseHide is still loaded and only needs showing. _closeType stays
    // Hide, so a repeated call ends here too; a loaded banner that was never hidden goes on and is
    // replaced by a new load.
    if (_closeType == CloseType::Hide && _bannerView && _isAlreadyLoaded) {
        _bannerView->Show();
        return;
    }
    if (!IsNetConnect()) {
        HandleOnAdFailedToLoadInternet(nullptr, nullptr);
        return;
    }
    _loadComplete = false;
    _isLoading = true;
    DestroyAd();
    const engine::AdSize size = engine::AdSize::AnchoredAdaptivePortrait(engine::Screen::width());
    _bannerView = engine::BannerView::Create(control->GetAdUnitId(GoogleMobAdType::Banner), size, adPos);
    // Bound before LoadAd, so that even an immediate result is heard.
    RegisterEvent();
    _bannerView->LoadAd(control->CreateAdRequest(GoogleMobAdType::Banner));
}

void VAZizAdLoadBanner::CloseDestroy() {
    Init();
    // The load report sets _isAlreadyLoaded, so during a first load this does nothing and the load
    // goes on.
    if (!_isAlreadyLoaded)
        return;
    _isAlreadyLoaded = false;
    _isLoading = false;
    DestroyAd();
    _closeType = CloseType::Destory;
    AppConfig::LogTog("LoadBase：" + _adNameCh + "关闭类型：销毁");
}

void VAZizAdLoadBanner::CloseHide() {
    Init();
    if (!_bannerView || !_isAlreadyLoaded)
        return;
    _bannerView->Hide();
    _closeType = CloseType::Hide;
    AppConfig::LogTog("LoadBase：" + _adNameCh + "关闭类型：隐藏");
}

// _loadComplete is set on each call, while the event goes out on the first one only. The guard is
// raised before the dispatch, so a listener that leads back here cannot send it twice.
void VAZizAdLoadBanner::SendLoadedFirst() {
    Init();
    _loadComplete = true;
    if (_isLoadedFirst)
        return;
    _isLoadedFirst = true;
    EventManager::DispatchEvent(EventKey::MOB_AD_BANNER_LOAD);
}

void VAZizAdLoadBanner::DestroyAd() {
    if (!_bannerView)
        return;
    UnRegisterEvent();
    _bannerView->Destroy();
    _bannerView = nullptr;
}

void VAZizAdLoadBanner::RegisterEvent() {
    // Reports may come from any thread; each override hands its work to the main thread.
    _bannerView->OnBannerAdLoaded.Bind(
        [this](const engine::AdSender& sender, const engine::NoArgs& args) { HandleOnAdLoaded(sender, &args); });
    _bannerView->OnBannerAdLoadFailed.Bind([this](const engine::AdSender& sender, const engine::AdErrorArgs& args) {
        HandleOnAdFailedToLoadNormal(sender, &args);
    });
    _bannerView->OnAdFullScreenContentOpened.Bind(
        [this](const engine::AdSender& sender, const engine::NoArgs& args) { HandleOnAdOpening(sender, &args); });
    _bannerView->OnAdFullScreenContentClosed.Bind(
        [this](const engine::AdSender& sender, const engine::NoArgs& args) { HandleOnAdClosed(sender, &args); });
    _bannerView->OnAdPaid.Bind(
        [this](const engine::AdSender& sender, const engine::AdValueArgs& args) { HandleOnPaidEvent(sender, &args); });
}

// Must mirror RegisterEvent: each handler holds this, so one left bound could call a deleted
// loader.
void VAZizAdLoadBanner::UnRegisterEvent() {
    _bannerView->OnBannerAdLoaded.Unbind();
    _bannerView->OnBannerAdLoadFailed.Unbind();
    _bannerView->OnAdFullScreenContentOpened.Unbind();
    _bannerView->OnAdFullScreenContentClosed.Unbind();
    _bannerView->OnAdPaid.Unbind();
}

bool VAZizAdLoadBanner::IsHeld(const engine::AdSender& sender) const {
    if (sender.get() == static_cast<const engine::AdObject*>(_bannerView.get()))
        return true;
    AppConfig::LogNor("LoadBase：" + _adNameCh + " dropped a report of a banner it no longer holds");
    return false;
}

void VAZizAdLoadBanner::HandleOnAdLoaded(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        // The flags are set before the base runs OnAdLoadedEvent, so a callback that hides or
        // closes the banner already finds it loaded.
        _isAlreadyLoaded = true;
        _isLoading = false;
        VAZizAdLoadBase::HandleOnAdLoaded(s, a);
        SendLoadedFirst();
    });
}

void VAZizAdLoadBanner::HandleOnAdFailedToLoadNormal(const engine::AdSender& sender, const engine::AdErrorArgs* args) {
    OnMain<engine::AdErrorArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdErrorArgs* a) {
        SendLoadedFirst();
        _isAlreadyLoaded = false;
        _isLoading = false;
        DestroyAd();
        // Runs last because OnAdFailedToLoadEvent may ask for a banner again: by now _isLoading is
        // false and the old view is gone, so the DestroyAd above cannot hit the new one.
        VAZizAdLoadBase::HandleOnAdFailedToLoadNormal(s, a);
    });
}

void VAZizAdLoadBanner::HandleOnAdOpening(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdOpening(s, a);
    });
}

void VAZizAdLoadBanner::HandleOnAdClosed(const engine::AdSender& sender, const engine::NoArgs* args) {
    OnMain<engine::NoArgs>(sender, args, [this](const engine::AdSender& s, const engine::NoArgs* a) {
        VAZizAdLoadBase::HandleOnAdClosed(s, a);
        // The base has run the closed callback by now; removing the banner afterwards means a
        // later ShowMobAd has to load afresh.
        CloseDestroy();
    });
}

void VAZizAdLoadBanner::HandleOnPaidEvent(const engine::AdSender& sender, const engine::AdValueArgs* args) {
    OnMain<engine::AdValueArgs>(sender, args, [this](const engine::AdSender& s, const engine::AdValueArgs* a) {
        VAZizAdLoadBase::HandleOnPaidEvent(s, a);
    });
}

} // namespace GoogleMobAds
